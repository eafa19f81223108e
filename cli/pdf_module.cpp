#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "output/month_sheets_pdf_module.h"

namespace nuvelo {

std::filesystem::path ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) {
    throw FileError("プログラムのある場所が分からないため、PDF を作る部品を探せません。");
  }
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

std::vector<std::filesystem::path> PdfModulePlaces(const std::filesystem::path& programFolder) {
  return {programFolder / kPdfModuleFileName,
          (programFolder / ".." / NUVELO_PDF_MODULE_DIR / kPdfModuleFileName).lexically_normal()};
}

std::string ModuleMonthSheetsPdf(const std::filesystem::path& programFolder, const std::vector<MonthSheet>& sheets) {
  const std::vector<std::filesystem::path> places = PdfModulePlaces(programFolder);
  const std::filesystem::path* found = nullptr;
  for (const std::filesystem::path& place : places) {
    struct stat info {};
    if (::stat(place.c_str(), &info) == 0) {
      found = &place;
      break;
    }
  }
  if (found == nullptr) {
    throw FileError("PDF を作る部品「" + places.back().string() +
                    "」がありません。nuvelo-cli と一緒にインストールしてください。");
  }
  const std::string broken = "PDF を作る部品「" + found->string() + "」を読み込めません";
  // Loaded once and kept: dlopen of a loaded module gives the same handle again. It is never closed,
  // since the Qt libraries it brings cannot be unloaded from a running process.
  void* const module = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw FileError(broken + "（壊れているか、使えるライブラリが足りません）。");
  const auto entry = reinterpret_cast<PdfModuleEntry>(::dlsym(module, kPdfModuleEntryName));
  if (entry == nullptr) throw FileError(broken + "（nuvelo の部品ではありません）。");

  std::string bytes;
  std::string error;
  switch (static_cast<PdfModuleResult>(entry(NUVELO_PDF_MODULE_KEY, kPdfModuleSheetSize, &sheets, &bytes, &error))) {
    case PdfModuleResult::Done: return bytes;
    case PdfModuleResult::InputFailed: throw InputError(error);
    case PdfModuleResult::FileFailed: throw FileError(error);
    case PdfModuleResult::OtherBuild: break;
  }
  throw FileError(broken + "（別の版の nuvelo-cli のものです）。");
}

std::string LoadedMonthSheetsPdf(const std::vector<MonthSheet>& sheets) {
  return ModuleMonthSheetsPdf(ProgramFolder(), sheets);
}

}  // namespace nuvelo
