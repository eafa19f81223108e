#include "cli/cli_outputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"

namespace nuvelo {

bool SameFile(const ExportFile& a, const ExportFile& b) {
  struct stat first {
  }, second{};
  const bool firstExists = ::stat(a.File().c_str(), &first) == 0;
  const bool secondExists = ::stat(b.File().c_str(), &second) == 0;
  if (firstExists && secondExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  if (firstExists || secondExists) return false;
  std::error_code ignored;
  const std::filesystem::path firstPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(a.File()), ignored);
  const std::filesystem::path secondPath =
      std::filesystem::weakly_canonical(std::filesystem::absolute(b.File()), ignored);
  return firstPath == secondPath;
}

void CommitTogether(std::span<ExportFile* const> files, std::span<const std::string_view> bytes) {
  for (std::size_t i = 0; i < files.size(); ++i) files[i]->Prepare(bytes[i]);
  std::vector<ExportFile*> order;
  for (ExportFile* file : files) {
    if (file->InPlace()) order.push_back(file);
  }
  for (ExportFile* file : files) {
    if (!file->InPlace()) order.push_back(file);
  }
  std::string replaced;
  for (ExportFile* file : order) {
    try {
      file->Replace();
    } catch (const FileError& error) {
      if (replaced.empty()) throw;
      throw FileError(std::string(error.what()) + replaced + "は新しい内容に置き換わっています。");
    }
    replaced += "「" + file->Target().string() + "」";
  }
}

CliOutputFiles::CliOutputFiles(const CliOptions& options) {
  if (options.OutputFile) output_.emplace(*options.OutputFile);
  if (options.PdfFile) pdf_.emplace(*options.PdfFile);
  if (output_ && pdf_ && SameFile(*output_, *pdf_)) {
    throw InputError("-o「" + *options.OutputFile + "」と --pdf「" + *options.PdfFile +
                     "」は同じファイルです。別々のファイルを指定してください。");
  }
}

void CliOutputFiles::Commit(std::string_view outputBytes, std::string_view pdfBytes) {
  std::vector<ExportFile*> files;
  std::vector<std::string_view> bytes;
  if (pdf_) {
    files.push_back(&*pdf_);
    bytes.push_back(pdfBytes);
  }
  if (output_) {
    files.push_back(&*output_);
    bytes.push_back(outputBytes);
  }
  CommitTogether(files, bytes);
}

}  // namespace nuvelo
