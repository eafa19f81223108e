#include "cli/pdf_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/errors.h"
#include "files/atomic_file.h"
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

namespace {

// The largest module taken for one: the built module is well under a megabyte; a file of gigabytes in
// its place is not it.
constexpr off_t kLargestModule = off_t{256} << 20;

// Reads `size` bytes at `offset`; false when the file ends before or cannot be read.
bool ReadAt(int descriptor, void* data, std::size_t size, off_t offset) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t read = ::pread(descriptor, bytes, size, offset);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    bytes += read;
    size -= static_cast<std::size_t>(read);
    offset += read;
  }
  return true;
}

// The running program's own ELF header, whose class, byte order and machine a module must share.
std::optional<ElfW(Ehdr)> OwnElfHeader() {
  const int descriptor = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  ElfW(Ehdr) header{};
  const bool read = ReadAt(descriptor, &header, sizeof header, 0);
  ::close(descriptor);
  return read ? std::optional(header) : std::nullopt;
}

// Why the file open as `descriptor`, `size` bytes long, is not a whole shared object this program can
// load, or nothing when it is one. Its ELF header, program headers and section headers must lie within
// the file, and so must the bytes of every segment that is loaded: a file cut short would otherwise be
// mapped beyond its end, and touching that part ends the program with SIGBUS.
std::string ElfProblem(int descriptor, off_t size) {
  ElfW(Ehdr) header{};
  if (static_cast<std::size_t>(size) < sizeof header || !ReadAt(descriptor, &header, sizeof header, 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "共有ライブラリ（ELF 形式）のファイルではありません";
  }
  const std::optional<ElfW(Ehdr)> own = OwnElfHeader();
  if (header.e_ident[EI_CLASS] != (own ? own->e_ident[EI_CLASS] : header.e_ident[EI_CLASS]) ||
      header.e_ident[EI_DATA] != (own ? own->e_ident[EI_DATA] : header.e_ident[EI_DATA]) ||
      header.e_machine != (own ? own->e_machine : header.e_machine) || header.e_ehsize != sizeof header) {
    return "このコンピューター用の共有ライブラリではありません";
  }
  if (header.e_type != ET_DYN) return "共有ライブラリではありません";

  const auto length = static_cast<std::uint64_t>(size);
  const auto cutShort = [&](std::uint64_t needed) {
    return "ファイルが途中で切れています：" + std::to_string(needed) + " バイトのはずが " + std::to_string(length) +
           " バイトしかありません";
  };
  const std::uint64_t programHeadersEnd =
      std::uint64_t{header.e_phoff} + std::uint64_t{header.e_phnum} * header.e_phentsize;
  if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr))) return "共有ライブラリの形が壊れています";
  if (programHeadersEnd > length) return cutShort(programHeadersEnd);
  if (header.e_shoff != 0) {
    const std::uint64_t sectionHeadersEnd =
        std::uint64_t{header.e_shoff} + std::uint64_t{header.e_shnum} * header.e_shentsize;
    if (sectionHeadersEnd > length) return cutShort(sectionHeadersEnd);
  }
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!ReadAt(descriptor, &segment, sizeof segment,
                static_cast<off_t>(header.e_phoff + static_cast<std::uint64_t>(i) * header.e_phentsize))) {
      return cutShort(programHeadersEnd);
    }
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
    const std::uint64_t segmentEnd = std::uint64_t{segment.p_offset} + segment.p_filesz;
    if (segmentEnd > length) return cutShort(segmentEnd);
  }
  return {};
}

// Checks the module file at `place` before the loader maps any of it: opened without blocking (a named
// pipe put in its place would wait for a writer), a regular file of a sane size, a whole shared object
// of this machine's kind. Throws FileError saying what it is otherwise.
void CheckModuleFile(const std::filesystem::path& place) {
  const std::string module = "PDF を作る部品「" + place.string() + "」";
  const int descriptor = ::open(place.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM) throw FileError(module + "を読む権限がありません。");
    throw FileError(module + "を開けません（" + SystemErrorText(error) + "）。");
  }
  std::string problem;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    problem = SystemErrorText(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = std::string("通常のファイルではなく、") + FileKindText(info.st_mode) + "です";
  } else if (info.st_size > kLargestModule) {
    problem = "大きさが " + std::to_string(info.st_size) + " バイトあり、部品のファイルとは考えられません";
  } else {
    problem = ElfProblem(descriptor, info.st_size);
  }
  ::close(descriptor);
  if (!problem.empty()) throw FileError(module + "を読み込めません（" + problem + "）。");
}

}  // namespace

std::string ModuleMonthSheetsPdf(const std::filesystem::path& programFolder, const std::vector<MonthSheet>& sheets) {
  const std::vector<std::filesystem::path> places = PdfModulePlaces(programFolder);
  // The first place where something stands: a file there that cannot be used is reported as what it
  // is, not passed over for the next place.
  const std::filesystem::path* found = nullptr;
  for (const std::filesystem::path& place : places) {
    struct stat info {};
    if (::stat(place.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) {
      found = &place;
      break;
    }
  }
  if (found == nullptr) {
    throw FileError("PDF を作る部品「" + places.back().string() +
                    "」がありません。nuvelo-cli と一緒にインストールしてください。");
  }
  const std::string broken = "PDF を作る部品「" + found->string() + "」を読み込めません";
  // Checked before the loader maps any of it. Loaded once and kept: dlopen of a loaded module gives the
  // same handle again. It is never closed, since the Qt libraries it brings cannot be unloaded from a
  // running process.
  CheckModuleFile(*found);
  void* const module = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw FileError(broken + "（使えるライブラリが足りないか、部品が壊れています）。");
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
