#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace nuvelo {

// The program's own files in the user's configuration folder, $XDG_CONFIG_HOME/nuvelo (by default
// ~/.config/nuvelo): the saved places and the settings.
class UserFiles {
 public:
  UserFiles();

  const QString& Folder() const { return folder_; }
  QString PathOf(const QString& name) const;

  // The bytes of the file, or nothing when there is none. Throws FileError when it exists but cannot
  // be read.
  std::optional<std::string> Read(const QString& name) const;
  // Replaces the file whole or not at all (ExportFile), creating the folder first. Throws FileError.
  void Write(const QString& name, std::string_view bytes) const;
  // Renames a damaged file to "<name>.damaged-<yyyyMMdd-HHmmss>" beside it, so that it is kept and no
  // longer read, and returns the new path. Throws FileError when it cannot be renamed.
  QString MoveAside(const QString& name) const;

 private:
  QString folder_;
};

}  // namespace nuvelo
