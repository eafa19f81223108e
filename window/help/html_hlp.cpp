#include "window/help/html_hlp.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <limits>

#include "window/help/chm_file.h"
#include "window/help/help_window.h"

namespace nuvelo {

const QString HtmlHlp::kMessageCaption = QStringLiteral("HTML ヘルプ");
const QString HtmlHlp::kFileMissingText = QStringLiteral(
    "ヘルプ ファイルが見つからないため、ヘルプを表示できません。\nファイルをインストールし直してください。");
const QString HtmlHlp::kFileUnreadableText = QStringLiteral(
    "ヘルプ "
    "ファイルが開けないため、ヘルプを表示できません。\nファイルが他のプログラムでロックされている可能性があります。");

HtmlHlp::HtmlHlp(QString programFolder, MessageSink messageSink)
    : programFolder_(std::move(programFolder)), messageSink_(std::move(messageSink)) {}

HtmlHlp::~HtmlHlp() { HtmlHelpShow(nullptr, QString(), kUninitialize, 0); }

void HtmlHlp::CriticalMessageBox(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.exec();
}

QString HtmlHlp::LocateHelpFile(const QString& fileName) const {
  // The current directory is read at every request: the save dialog may have moved it since the last.
  // An installed program finds the file in the data folder beside its bin folder (<prefix>/bin/nuvelo
  // reads <prefix>/share/nuvelo/nuvelo.chm), wherever the prefix is.
  const QDir dataFolder(QDir::cleanPath(programFolder_ + QStringLiteral("/../share/nuvelo")));
  for (const QDir& folder : {QDir::current(), QDir(programFolder_), dataFolder}) {
    const QFileInfo candidate(folder.absoluteFilePath(fileName));
    if (candidate.exists()) return candidate.absoluteFilePath();
  }
  return QString();
}

QWidget* HtmlHlp::HtmlHelpShow(QWidget* window, const QString& fileName, unsigned command, quintptr data) {
  if (window != nullptr && window->isMinimized()) return nullptr;
  switch (command) {
    case kDisplayTopic:
    case kHelpContext: break;
    case kUninitialize: viewer_.reset(); return nullptr;
    default: return nullptr;
  }

  const QString path = LocateHelpFile(fileName);
  if (path.isEmpty()) {
    messageSink_(window, kMessageCaption, kFileMissingText);
    return nullptr;
  }
  std::unique_ptr<ChmFile> file = ChmFile::Open(path);
  if (file == nullptr) {
    messageSink_(window, kMessageCaption, kFileUnreadableText);
    return nullptr;
  }

  QString topic = file->DefaultTopic();
  if (command == kHelpContext && data <= std::numeric_limits<quint32>::max()) {
    if (std::optional<QString> mapped = file->TopicForContext(static_cast<quint32>(data))) topic = *mapped;
  }

  if (viewer_ == nullptr) viewer_ = std::make_unique<HelpWindow>();
  viewer_->SetFile(std::move(file), path);
  viewer_->ShowTopic(topic);
  if (viewer_->isMinimized()) {
    viewer_->showNormal();
  } else {
    viewer_->show();
  }
  viewer_->raise();
  viewer_->activateWindow();
  return viewer_.get();
}

}  // namespace nuvelo
