#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nuvelo {

// A file that cannot be created or written; the message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of an export file: RecordHeader and CR LF, the run's records (each ended by a single
// CR), then CR LF. UTF-8; ToShiftJis gives the file's bytes.
std::string ExportText(std::string_view recordText);

// The proposed file name stem of a place: bytes 1-2 of the 8-byte StationName always, bytes 3-4,
// 5-6 and 7-8 each only when they are not an ideographic space ("東　京　" gives "東京").
std::string NameStem(std::string_view stationName);

// An export file that appears whole or not at all. Constructing it checks that the target can be
// written and opens a temporary file beside it; Commit writes the bytes there, flushes them to disk
// and renames the temporary file over the target. Until Commit succeeds an existing file at the
// target stays as it was; a destroyed, uncommitted ExportFile removes its temporary file.
class ExportFile {
 public:
  // Throws FileError when the target cannot be written (a missing or read-only folder, a read-only
  // file, a folder in its place).
  explicit ExportFile(std::filesystem::path target);
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // Throws FileError when writing, flushing or renaming fails; the target is then left as it was.
  void Commit(std::string_view bytes);

  const std::filesystem::path& Target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  int registration_ = -1;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the named temporary files of exports still in progress
// before the process ends as the signal would have ended it. Call once at the start of main; a
// signal the process was started with ignored stays ignored.
void InstallExportSignalCleanup();

}  // namespace nuvelo
