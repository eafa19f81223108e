#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "file_bytes.h"

// The three Qt Test suites of help and the about box; each returns the number of failed tests.
int RunChmFileTests(int argc, char** argv);
int RunHtmlHlpTests(int argc, char** argv);
int RunAboutBoxTests(int argc, char** argv);

namespace nuvelo::testing_support {

// The help sources and the committed help/nuvelo.chm.
inline QString HelpSourceDir() { return QStringLiteral(NUVELO_HELP_SOURCE_DIR); }
inline QString CommittedHelpFile() { return HelpSourceDir() + QStringLiteral("/nuvelo.chm"); }
// A small compiled help file and its sources (README.md beside them).
inline QString SampleDir() { return QStringLiteral(NUVELO_HELP_FIXTURE_DIR) + QStringLiteral("/sample"); }

inline QByteArray FileBytes(const QString& path) {
  return QByteArray::fromStdString(nuvelo::testing_support::FileBytes(path.toStdString()));
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Puts the process's current directory back when the test ends.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard() : saved_(QDir::currentPath()) {}
  ~CurrentDirectoryGuard() { QDir::setCurrent(saved_); }
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  QString saved_;
};

}  // namespace nuvelo::testing_support
