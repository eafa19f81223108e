#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <vector>

#include "help_tests.h"
#include "window/help/help_window.h"
#include "window/help/html_hlp.h"

using nuvelo::HelpWindow;
using nuvelo::HtmlHlp;
using namespace nuvelo::testing_support;

namespace {

struct Message {
  QWidget* Parent;
  QString Caption;
  QString Text;
};

// Where nuvelo.chm is put before a request. The data folder is where an install puts it:
// <prefix>/share/nuvelo beside the program's <prefix>/bin.
enum class Place { Nowhere, CurrentDirectory, ProgramFolder, Both, DataFolder };

QTextBrowser* TopicBrowser(QWidget* viewer) { return viewer->findChild<QTextBrowser*>(QStringLiteral("topicBrowser")); }

QString ShownTopic(QWidget* viewer) { return TopicBrowser(viewer)->source().path(); }

}  // namespace

Q_DECLARE_METATYPE(Place)

// Each test has an empty current directory and an empty installed layout of its own (<prefix>/bin as the
// program folder, <prefix>/share/nuvelo as the data folder), a main window, and a wrapper whose messages
// are collected.
class HtmlHlpTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CurrentDirectoryGuard> directoryGuard_;
  std::unique_ptr<QTemporaryDir> currentDirectory_;
  std::unique_ptr<QTemporaryDir> prefix_;
  std::unique_ptr<QWidget> mainWindow_;
  std::vector<Message> messages_;
  std::unique_ptr<HtmlHlp> help_;

  QString CurrentDirectoryFile() const { return currentDirectory_->filePath(QStringLiteral("nuvelo.chm")); }
  QString ProgramFolderFile() const { return prefix_->filePath(QStringLiteral("bin/nuvelo.chm")); }
  QString DataFolderFile() const { return prefix_->filePath(QStringLiteral("share/nuvelo/nuvelo.chm")); }

  void Put(Place place, const QByteArray& bytes) {
    if (place == Place::CurrentDirectory || place == Place::Both) QVERIFY(WriteFile(CurrentDirectoryFile(), bytes));
    if (place == Place::ProgramFolder || place == Place::Both) QVERIFY(WriteFile(ProgramFolderFile(), bytes));
    if (place == Place::DataFolder) QVERIFY(WriteFile(DataFolderFile(), bytes));
  }

  QWidget* Request(unsigned command, quintptr data = 0) {
    return help_->HtmlHelpShow(mainWindow_.get(), QStringLiteral("nuvelo.chm"), command, data);
  }

 private slots:
  void init() {
    directoryGuard_ = std::make_unique<CurrentDirectoryGuard>();
    currentDirectory_ = std::make_unique<QTemporaryDir>();
    prefix_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(prefix_->path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix_->path()).mkpath(QStringLiteral("share/nuvelo")));
    QVERIFY(QDir::setCurrent(currentDirectory_->path()));
    mainWindow_ = std::make_unique<QWidget>();
    mainWindow_->show();
    messages_.clear();
    help_ = std::make_unique<HtmlHlp>(prefix_->filePath(QStringLiteral("bin")),
                                      [this](QWidget* parent, const QString& caption, const QString& text) {
                                        messages_.push_back({parent, caption, text});
                                      });
  }

  void cleanup() {
    help_.reset();
    mainWindow_.reset();
    directoryGuard_.reset();
    currentDirectory_.reset();
    prefix_.reset();
  }

  void failedRequestsReportOnce_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("text");
    const QByteArray corrupt("ITSF but not really a compiled help file");
    QTest::newRow("no file, topic") << Place::Nowhere << QByteArray() << HtmlHlp::kDisplayTopic
                                    << HtmlHlp::kFileMissingText;
    QTest::newRow("no file, context") << Place::Nowhere << QByteArray() << HtmlHlp::kHelpContext
                                      << HtmlHlp::kFileMissingText;
    QTest::newRow("corrupt in current directory")
        << Place::CurrentDirectory << corrupt << HtmlHlp::kHelpContext << HtmlHlp::kFileUnreadableText;
    QTest::newRow("corrupt in program folder")
        << Place::ProgramFolder << corrupt << HtmlHlp::kDisplayTopic << HtmlHlp::kFileUnreadableText;
    QTest::newRow("corrupt in data folder")
        << Place::DataFolder << corrupt << HtmlHlp::kDisplayTopic << HtmlHlp::kFileUnreadableText;
    QTest::newRow("empty file") << Place::CurrentDirectory << QByteArray() << HtmlHlp::kDisplayTopic
                                << HtmlHlp::kFileUnreadableText;
  }
  void failedRequestsReportOnce() {
    QFETCH(Place, place);
    QFETCH(QByteArray, bytes);
    QFETCH(unsigned, command);
    QFETCH(QString, text);
    Put(place, bytes);
    QCOMPARE(Request(command), nullptr);
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0].Parent, mainWindow_.get());
    QCOMPARE(messages_[0].Caption, QStringLiteral("HTML ヘルプ"));
    QCOMPARE(messages_[0].Text, text);
    QCOMPARE(help_->Viewer(), nullptr);
  }

  void messagesAreTheTwoLines() {
    QCOMPARE(HtmlHlp::kFileMissingText.split(u'\n'),
             QStringList({QStringLiteral("ヘルプ ファイルが見つからないため、ヘルプを表示できません。"),
                          QStringLiteral("ファイルをインストールし直してください。")}));
    QCOMPARE(HtmlHlp::kFileUnreadableText.split(u'\n'),
             QStringList({QStringLiteral("ヘルプ ファイルが開けないため、ヘルプを表示できません。"),
                          QStringLiteral("ファイルが他のプログラムでロックされている可能性があります。")}));
  }

  // The current directory comes first, even when its file is the bad one.
  void currentDirectoryComesFirst() {
    QVERIFY(WriteFile(CurrentDirectoryFile(), "not compiled help"));
    QVERIFY(QFile::copy(CommittedHelpFile(), ProgramFolderFile()));
    QCOMPARE(Request(HtmlHlp::kDisplayTopic), nullptr);
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0].Text, HtmlHlp::kFileUnreadableText);
  }

  // The program folder comes before the installed data folder, and the data folder's file is named
  // without "..": the viewer shows where the file really is.
  void programFolderComesBeforeDataFolder() {
    QVERIFY(WriteFile(ProgramFolderFile(), "not compiled help"));
    QVERIFY(QFile::copy(CommittedHelpFile(), DataFolderFile()));
    QCOMPARE(Request(HtmlHlp::kDisplayTopic), nullptr);
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0].Text, HtmlHlp::kFileUnreadableText);
    QVERIFY(QFile::remove(ProgramFolderFile()));
    QVERIFY(Request(HtmlHlp::kDisplayTopic) != nullptr);
    QCOMPARE(help_->Viewer()->FilePath(), QFileInfo(DataFolderFile()).absoluteFilePath());
  }

  // The current directory is the one of the moment of each request.
  void currentDirectoryIsReadAtEachRequest() {
    QCOMPARE(Request(HtmlHlp::kDisplayTopic), nullptr);
    QCOMPARE(messages_.size(), std::size_t{1});
    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(CommittedHelpFile(), elsewhere.filePath(QStringLiteral("nuvelo.chm"))));
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QVERIFY(Request(HtmlHlp::kDisplayTopic) != nullptr);
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(help_->Viewer()->FilePath(),
             QFileInfo(elsewhere.filePath(QStringLiteral("nuvelo.chm"))).absoluteFilePath());
  }

  void showsDefaultTopic_data() {
    QTest::addColumn<Place>("place");
    QTest::newRow("current directory") << Place::CurrentDirectory;
    QTest::newRow("program folder") << Place::ProgramFolder;
    QTest::newRow("installed data folder") << Place::DataFolder;
  }
  void showsDefaultTopic() {
    QFETCH(Place, place);
    Put(place, FileBytes(CommittedHelpFile()));
    QWidget* viewer = Request(HtmlHlp::kDisplayTopic);
    QVERIFY(viewer != nullptr);
    QVERIFY(messages_.empty());
    QCOMPARE(viewer, static_cast<QWidget*>(help_->Viewer()));
    QVERIFY(viewer->isVisible());
    // A window of its own, not owned by the main window.
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->parentWidget(), nullptr);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("nuvelo ヘルプ"));
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/index.htm"));
    QCOMPARE(TopicBrowser(viewer)->documentTitle(), QStringLiteral("nuvelo ヘルプ"));
    QVERIFY(TopicBrowser(viewer)->toPlainText().contains(QStringLiteral("日本の観測地のための暦計算プログラム")));
    auto* contents = viewer->findChild<QTreeWidget*>(QStringLiteral("contentsTree"));
    QVERIFY(contents->topLevelItemCount() > 0);
    QCOMPARE(contents->topLevelItem(0)->text(0), QStringLiteral("nuvelo ヘルプ"));
    QCOMPARE(contents->currentItem(), contents->topLevelItem(0));
  }

  void helpContext_data() {
    QTest::addColumn<quintptr>("context");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("title");
    QTest::newRow("0, no topic: default topic") << quintptr{0} << "/index.htm"
                                                << "nuvelo ヘルプ";
    QTest::newRow("10, the main window") << quintptr{10} << "/main_window.htm"
                                         << "メイン ウィンドウ";
    QTest::newRow("unmapped number") << quintptr{11} << "/index.htm"
                                     << "nuvelo ヘルプ";
    if constexpr (sizeof(quintptr) > 4) {
      QTest::newRow("10 plus 2^32 is not 10") << ((quintptr{1} << 32) | 10) << "/index.htm"
                                              << "nuvelo ヘルプ";
    }
  }
  void helpContext() {
    QFETCH(quintptr, context);
    QFETCH(QString, topic);
    QFETCH(QString, title);
    Put(Place::ProgramFolder, FileBytes(CommittedHelpFile()));
    QWidget* viewer = Request(HtmlHlp::kHelpContext, context);
    QVERIFY(viewer != nullptr);
    QVERIFY(messages_.empty());
    QCOMPARE(ShownTopic(viewer), topic);
    QCOMPARE(TopicBrowser(viewer)->documentTitle(), title);
  }

  // Later requests reuse the one viewer: shown again after it was closed, at the topic asked for.
  void laterRequestsReuseTheViewer() {
    Put(Place::CurrentDirectory, FileBytes(CommittedHelpFile()));
    QWidget* first = Request(HtmlHlp::kHelpContext, 10);
    QVERIFY(first != nullptr);
    QCOMPARE(ShownTopic(first), QStringLiteral("/main_window.htm"));
    first->close();
    QVERIFY(!first->isVisible());
    QWidget* second = Request(HtmlHlp::kDisplayTopic);
    QCOMPARE(second, first);
    QVERIFY(second->isVisible());
    QCOMPARE(ShownTopic(second), QStringLiteral("/index.htm"));
    int viewers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) viewers += qobject_cast<HelpWindow*>(widget) != nullptr;
    QCOMPARE(viewers, 1);
  }

  void minimisedWindowDoesNothing_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<unsigned>("command");
    QTest::newRow("file present") << Place::CurrentDirectory << HtmlHlp::kDisplayTopic;
    QTest::newRow("file present, context") << Place::CurrentDirectory << HtmlHlp::kHelpContext;
    QTest::newRow("no file") << Place::Nowhere << HtmlHlp::kDisplayTopic;
  }
  void minimisedWindowDoesNothing() {
    QFETCH(Place, place);
    QFETCH(unsigned, command);
    Put(place, FileBytes(CommittedHelpFile()));
    mainWindow_->showMinimized();
    QVERIFY(mainWindow_->isMinimized());
    QCOMPARE(Request(command, 10), nullptr);
    QVERIFY(messages_.empty());
    QCOMPARE(help_->Viewer(), nullptr);
  }

  void uninitialiseClosesTheViewer() {
    Put(Place::CurrentDirectory, FileBytes(CommittedHelpFile()));
    QPointer<QWidget> viewer = Request(HtmlHlp::kDisplayTopic);
    QVERIFY(!viewer.isNull());
    QCOMPARE(Request(HtmlHlp::kUninitialize), nullptr);
    QVERIFY(viewer.isNull());
    // The wrapper stays usable, and going away takes the viewer with it.
    viewer = Request(HtmlHlp::kDisplayTopic);
    QVERIFY(!viewer.isNull());
    help_.reset();
    QVERIFY(viewer.isNull());
  }

  // Links, the contents, back and forward all stay inside the help file.
  void navigation() {
    Put(Place::CurrentDirectory, FileBytes(CommittedHelpFile()));
    QWidget* viewer = Request(HtmlHlp::kDisplayTopic);
    QVERIFY(viewer != nullptr);
    QTextBrowser* browser = TopicBrowser(viewer);
    auto* back = viewer->findChild<QToolButton*>(QStringLiteral("backButton"));
    auto* forward = viewer->findChild<QToolButton*>(QStringLiteral("forwardButton"));
    auto* contents = viewer->findChild<QTreeWidget*>(QStringLiteral("contentsTree"));
    QVERIFY(!back->isEnabled());

    // The first link of the start page, reached with the keyboard.
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/main_window.htm"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("メイン ウィンドウ"));
    QCOMPARE(contents->currentItem()->text(0), QStringLiteral("メイン ウィンドウ"));

    const QList<QTreeWidgetItem*> sunItems =
        contents->findItems(QStringLiteral("太陽の計算"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(sunItems.size(), 1);
    contents->scrollToItem(sunItems[0]);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(sunItems[0]).center());
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/sun.htm"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("7°21′40″")));

    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/main_window.htm"));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/index.htm"));
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/main_window.htm"));
  }

  // Style sheets and pictures are read from the help file, relative to the page that names them.
  void resourcesResolveAgainstTheShownPage() {
    QVERIFY(QFile::copy(SampleDir() + QStringLiteral("/sample.chm"), CurrentDirectoryFile()));
    QWidget* viewer = Request(HtmlHlp::kHelpContext, 7);
    QVERIFY(viewer != nullptr);
    QTextBrowser* browser = TopicBrowser(viewer);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/sub/page.htm"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("下の頁"));
    QCOMPARE(
        browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("../style.css"))).toByteArray(),
        FileBytes(SampleDir() + QStringLiteral("/style.css")));
    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")));
    QCOMPARE(picture.toByteArray(), FileBytes(SampleDir() + QStringLiteral("/sub/pic.png")));
    QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("missing.png"))).isValid());
    // The style sheet took effect: the page's paragraphs are green.
    QTextCursor cursor = browser->document()->find(QStringLiteral("下の頁です"));
    QVERIFY(!cursor.isNull());
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0x00, 0x80, 0x00));
    // The relative link back up leaves the subfolder.
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(ShownTopic(viewer), QStringLiteral("/first.htm"));
  }
};

int RunHtmlHlpTests(int argc, char** argv) {
  HtmlHlpTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "html_hlp_test.moc"
