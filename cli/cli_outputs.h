#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/cli_options.h"
#include "files/atomic_file.h"

namespace nuvelo {

// True when `a` and `b` lead to one file: the same device and inode after following symbolic links
// (hard links and links between them included), or, where neither file exists yet, the same path once
// the links of their folders are followed.
bool SameFile(const ExportFile& a, const ExportFile& b);

// Writes `bytes[i]` to `files[i]` so that no file is replaced unless every one of them could be
// written: each is prepared first (its temporary file written and flushed, or the space of an in-place
// rewrite reserved), and only then are they replaced, those rewritten in place first (a rewrite can
// still fail part of the way), the renamed ones last (a rename in a folder that took the temporary file
// does not fail for want of space). When a replacement fails after another succeeded, the FileError
// names the files already replaced.
void CommitTogether(std::span<ExportFile* const> files, std::span<const std::string_view> bytes);

// The files a single run writes: -o and --pdf.
class CliOutputFiles {
 public:
  // Opens the targets given, before anything is computed: throws FileError for a target that cannot be
  // written (ExportFile) and InputError when -o and --pdf lead to one file.
  explicit CliOutputFiles(const CliOptions& options);

  bool HasOutput() const { return output_.has_value(); }
  bool HasPdf() const { return pdf_.has_value(); }

  // Writes the run's file to -o and the PDF to --pdf (those given), together (CommitTogether).
  void Commit(std::string_view outputBytes, std::string_view pdfBytes);

 private:
  std::optional<ExportFile> output_;
  std::optional<ExportFile> pdf_;
};

}  // namespace nuvelo
