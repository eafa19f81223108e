#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "window/help/chm_file.h"

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace nuvelo {

// The URL scheme of pages inside the open help file: "chm:/sun.htm".
inline constexpr char kHelpUrlScheme[] = "chm";
QUrl HelpTopicUrl(const QString& objectPath);

// The topic pane: an HTML view whose pages, style sheets and pictures are read from the help file.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);

  // The file the pages come from; the browser does not own it. nullptr shows nothing.
  void SetFile(const ChmFile* file) { file_ = file; }

  // Resolves a name relative to the page being shown and reads it from the help file.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const ChmFile* file_ = nullptr;
  QUrl page_;
};

// The help viewer: a window of its own with the file's contents on the left, the topic on the right
// and back and forward buttons above; its caption is the file's title. It has no parent and does not
// keep the program running when the main window closes.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow();
  ~HelpWindow() override;

  // Shows `file`, read from `path`. A file from another path starts a new history; the same path
  // again keeps the history.
  void SetFile(std::unique_ptr<ChmFile> file, const QString& path);
  const ChmFile* File() const { return file_.get(); }
  const QString& FilePath() const { return path_; }

  // Shows the topic at `objectPath` ("/sun.htm", "#anchor" allowed), or the file's default topic when
  // the file does not hold it.
  void ShowTopic(const QString& objectPath);

 private:
  void FillContents();
  void ContentsItemActivated(QTreeWidgetItem* item);
  void FollowLink(const QUrl& url);
  void MarkCurrentTopic(const QUrl& url);

  std::unique_ptr<ChmFile> file_;
  QString path_;
  HelpBrowser* browser_;
  QTreeWidget* contents_;
  QToolButton* back_;
  QToolButton* forward_;
  // Set when a file from another path arrives: the next topic is read again even if its name is the
  // one on show.
  bool reloadPending_ = false;
};

}  // namespace nuvelo
