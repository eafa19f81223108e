#include "window/help/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace nuvelo {

namespace {

// The contents line's topic is kept in the item under this role.
constexpr int kTopicRole = Qt::UserRole;

QUrl WithoutFragment(QUrl url) {
  url.setFragment(QString());
  return url;
}

}  // namespace

QUrl HelpTopicUrl(const QString& objectPath) {
  const qsizetype hash = objectPath.indexOf(u'#');
  QString path = hash < 0 ? objectPath : objectPath.left(hash);
  if (!path.startsWith(u'/')) path.prepend(u'/');
  QUrl url;
  url.setScheme(QString::fromLatin1(kHelpUrlScheme));
  url.setPath(path);
  if (hash >= 0) url.setFragment(objectPath.mid(hash + 1));
  return url;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // Style sheets and pictures are named relative to the page that uses them. The page itself is asked
  // for first, always by its full address, so it is the base of what follows.
  const QUrl url = name.isRelative() ? page_.resolved(name) : name;
  if (type == QTextDocument::HtmlResource) page_ = url;
  if (file_ == nullptr || url.scheme() != QLatin1String(kHelpUrlScheme)) return {};
  if (std::optional<QByteArray> bytes = file_->ReadObject(url.path(QUrl::FullyDecoded))) return *bytes;
  return {};
}

HelpWindow::HelpWindow()
    : QWidget(nullptr),
      browser_(new HelpBrowser),
      contents_(new QTreeWidget),
      back_(new QToolButton),
      forward_(new QToolButton) {
  setObjectName(QStringLiteral("HelpWindow"));
  // The viewer lives beside the main window: closing the main window ends the program even while
  // help is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  back_->setObjectName(QStringLiteral("backButton"));
  back_->setText(QStringLiteral("戻る"));
  back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_->setEnabled(false);
  forward_->setObjectName(QStringLiteral("forwardButton"));
  forward_->setText(QStringLiteral("進む"));
  forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  forward_->setEnabled(false);

  contents_->setObjectName(QStringLiteral("contentsTree"));
  contents_->setHeaderHidden(true);
  contents_->setColumnCount(1);

  browser_->setObjectName(QStringLiteral("topicBrowser"));
  // Links are followed here, so that pages of the help file and addresses on the web each go to the
  // right place.
  browser_->setOpenLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch(1);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({230, 570});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);
  resize(800, 600);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::MarkCurrentTopic);
  connect(contents_, &QTreeWidget::itemClicked, this, &HelpWindow::ContentsItemActivated);
  connect(contents_, &QTreeWidget::itemActivated, this, &HelpWindow::ContentsItemActivated);
}

HelpWindow::~HelpWindow() { browser_->SetFile(nullptr); }

void HelpWindow::SetFile(std::unique_ptr<ChmFile> file, const QString& path) {
  const bool samePath = path == path_ && file_ != nullptr;
  const bool contentsChanged = file_ == nullptr || file_->Contents() != file->Contents();
  browser_->SetFile(file.get());
  file_ = std::move(file);
  path_ = path;
  setWindowTitle(file_->Title().isEmpty() ? path_.section(u'/', -1) : file_->Title());
  if (!samePath) {
    browser_->clearHistory();
    reloadPending_ = true;
  }
  if (contentsChanged || !samePath) FillContents();
}

void HelpWindow::ShowTopic(const QString& objectPath) {
  if (file_ == nullptr) return;
  const bool held = !objectPath.isEmpty() && file_->HasObject(objectPath.section(u'#', 0, 0));
  const QUrl url = HelpTopicUrl(held ? objectPath : file_->DefaultTopic());
  const bool samePage = WithoutFragment(browser_->source()) == WithoutFragment(url);
  browser_->setSource(url);
  // The page of the same name in a file from another folder is another page.
  if (reloadPending_ && samePage) browser_->reload();
  reloadPending_ = false;
}

void HelpWindow::FillContents() {
  contents_->clear();
  // The items that hold the deeper lines, one per level, from the outermost.
  std::vector<QTreeWidgetItem*> parents;
  for (const ChmContentsEntry& line : file_->Contents()) {
    const auto depth = static_cast<std::size_t>(line.Depth);
    if (parents.size() > depth) parents.resize(depth);
    QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
    item->setText(0, line.Name);
    item->setData(0, kTopicRole, line.Local);
    parents.push_back(item);
  }
  contents_->expandAll();
}

void HelpWindow::ContentsItemActivated(QTreeWidgetItem* item) {
  const QString topic = item->data(0, kTopicRole).toString();
  if (topic.isEmpty()) return;
  if (topic.contains(u"://")) {
    QDesktopServices::openUrl(QUrl(topic));
    return;
  }
  browser_->setSource(HelpTopicUrl(topic));
}

void HelpWindow::FollowLink(const QUrl& url) {
  if (url.scheme() == QLatin1String(kHelpUrlScheme)) {
    browser_->setSource(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

void HelpWindow::MarkCurrentTopic(const QUrl& url) {
  const QString page = url.path(QUrl::FullyDecoded);
  const QString withAnchor = url.hasFragment() ? page + u'#' + url.fragment(QUrl::FullyDecoded) : page;
  QTreeWidgetItem* pageItem = nullptr;
  for (QTreeWidgetItemIterator it(contents_); *it != nullptr; ++it) {
    const QString topic = (*it)->data(0, kTopicRole).toString();
    if (topic.compare(withAnchor, Qt::CaseInsensitive) == 0) {
      pageItem = *it;
      break;
    }
    if (pageItem == nullptr && topic.compare(page, Qt::CaseInsensitive) == 0) pageItem = *it;
  }
  if (pageItem != nullptr) {
    contents_->setCurrentItem(pageItem);
  } else {
    contents_->clearSelection();
  }
}

}  // namespace nuvelo
