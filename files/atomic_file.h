#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace nuvelo {

// A file that appears whole or not at all, written to the file the user named: the export file and
// every other file the programs write (CSV, iCalendar, JSON, PDF, the saved places and settings).
//
// The file replaced is the one the name leads to: symbolic links are followed, a link's relative
// target read from the link's folder, so a link stays a link and the file it points to gets the new
// content; a link that points to nothing creates the file it points to. A name that leads to
// something other than a regular file (a folder, a device, a named pipe, a socket) is refused when
// the ExportFile is constructed, before anything is computed, and nothing of it is opened.
//
// Until Commit succeeds an existing file stays as it was, and an ExportFile destroyed uncommitted
// leaves nothing behind. Commit replaces the file in one of two ways:
//
// - A new file, or one with a single name, is replaced by renaming. The bytes go into a temporary
//   file in the same folder that carries the old file's mode and, where the process may set them,
//   its owner and group; it is flushed to disk, given a temporary name and renamed over the file.
//   The temporary file has no name at all (O_TMPFILE) until it is complete, so a process ended by
//   any means before the last moment leaves nothing in the folder. Where the file system has no
//   unnamed files, or with Staging::Named, the temporary file is named from the start; the
//   destructor removes it, and InstallExportSignalCleanup has it removed on SIGINT, SIGTERM and
//   SIGHUP (SIGKILL cannot be caught: that is what the unnamed file is for).
//
// - A file with more than one name (hard links) is written in place, since a rename would split the
//   names: every name then shows the new content and the file keeps its inode, mode and owner.
//   Space for the new content is reserved first, and the bytes that lengthen the file are written
//   before the ones that overwrite it, so a full disk fails while the old content is still whole.
//   SIGINT, SIGTERM and SIGHUP are held back while the bytes are rewritten and take effect right after.
//   This way is still not atomic: a power cut, a crash of the machine, SIGKILL, or a failure of the disk
//   itself while the old bytes are being overwritten can leave the file partly rewritten (old head,
//   new tail); a failure the program sees is then reported as such.
class ExportFile {
 public:
  // How a file replaced by renaming gets its temporary file: Automatic takes an unnamed one where
  // the file system has them and a named one elsewhere; Named always takes a named one.
  enum class Staging { Automatic, Named };

  // Throws FileError when the target cannot be written: a missing or read-only folder, a read-only
  // file, something other than a regular file in its place, a loop of symbolic links.
  explicit ExportFile(std::filesystem::path target, Staging staging = Staging::Automatic);
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // Throws FileError when writing, flushing or replacing fails; the target is then left as it was
  // (for a file written in place, see above). The same as Prepare, then Replace.
  void Commit(std::string_view bytes);

  // Commit in two steps, so that several files can be written before any of them is replaced.
  // Prepare does everything that needs disk space: a file replaced by renaming gets its whole temporary
  // file, flushed to disk; a file written in place gets the space of its new content reserved (where
  // the file system can) and keeps a copy of the bytes. The target is unchanged; a failure throws
  // FileError. Replace then puts the prepared content in place (a rename, or the rewrite in place) and
  // throws FileError as Commit does. Each is called once, Prepare first.
  void Prepare(std::string_view bytes);
  void Replace();

  // True when the target has more than one name and is rewritten in place (see above).
  bool InPlace() const { return inPlace_; }

  // The name as given, and the file it leads to after following symbolic links.
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void OpenTemporary(const struct stat* existing, Staging staging);
  void OpenNamedTemporary(mode_t mode);
  void PrepareByRename(std::string_view bytes);
  void ReplaceByRename();
  void PrepareInPlace(std::string_view bytes);
  void ReplaceInPlace();
  void Release() noexcept;
  std::string Describe() const;
  [[noreturn]] void Fail(const char* what, int error) const;
  [[noreturn]] void RefuseKind(mode_t mode) const;

  std::filesystem::path target_;
  std::filesystem::path file_;
  int folder_ = -1;      // the folder of file_
  std::string name_;     // file_'s name in folder_
  int descriptor_ = -1;  // the temporary file, or file_ itself when written in place
  bool inPlace_ = false;
  enum class Stage { Open, Prepared, Replaced } stage_ = Stage::Open;
  std::string inPlaceBytes_;   // the prepared content of a file written in place
  std::string temporaryName_;  // the temporary file's name in folder_; empty while it has none
  int registration_ = -1;      // its slot among the temporary files removed on a signal
};

// What a system error number means for a file or a folder, in the user's words ("ディスクの空きがありません");
// an error without words of its own by its number.
std::string SystemErrorText(int error);

// The kind of a file that is not a regular file, as a refusal names it ("名前付きパイプ（FIFO）").
const char* FileKindText(mode_t mode);

// Makes SIGINT, SIGTERM and SIGHUP remove the named temporary files of exports in progress before
// the process ends as the signal would have ended it, on whichever thread the signal lands: threads
// that are naming a temporary file or rewriting a file in place finish that first, and no thread names
// another one after. Call once at the start of main; a signal the process was started with ignored
// stays ignored.
void InstallExportSignalCleanup();

}  // namespace nuvelo
