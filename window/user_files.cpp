#include "window/user_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/errors.h"
#include "output/export_file.h"

namespace nuvelo {

UserFiles::UserFiles()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/nuvelo")) {}

QString UserFiles::PathOf(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

std::optional<std::string> UserFiles::Read(const QString& name) const {
  QFile file(PathOf(name));
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileError("ファイル " + PathOf(name).toStdString() + " を読めません：" + file.errorString().toStdString());
  }
  return file.readAll().toStdString();
}

void UserFiles::Write(const QString& name, std::string_view bytes) const {
  if (!QDir().mkpath(folder_)) throw FileError("フォルダー " + folder_.toStdString() + " を作れません。");
  ExportFile file(QFile::encodeName(PathOf(name)).toStdString());
  file.Commit(bytes);
}

QString UserFiles::MoveAside(const QString& name) const {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = PathOf(name) + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFile::exists(aside); ++n) aside = PathOf(name) + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(PathOf(name), aside)) {
    throw FileError("壊れたファイル " + PathOf(name).toStdString() + " を別名にできません。");
  }
  return aside;
}

}  // namespace nuvelo
