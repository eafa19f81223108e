#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include "help_tests.h"
#include "window/help/chm_file.h"

using nuvelo::ChmContentsEntry;
using nuvelo::ChmFile;
using namespace nuvelo::testing_support;

namespace {

// The files of help/ that the compiled file must hold, by their path inside the compiled file.
QStringList HelpSourceObjects() {
  QStringList objects;
  const QDir root(HelpSourceDir());
  QDirIterator it(root.path(), {"*.htm", "*.html", "*.hhc", "*.css", "*.png"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) objects << u'/' + root.relativeFilePath(it.next());
  objects.sort();
  return objects;
}

void ExpectContentsLine(const ChmContentsEntry& actual, const ChmContentsEntry& expected) {
  QCOMPARE(actual.Name, expected.Name);
  QCOMPARE(actual.Local, expected.Local);
  QCOMPARE(actual.Depth, expected.Depth);
}

}  // namespace

class ChmFileTest : public QObject {
  Q_OBJECT

 private slots:
  // A help file compiled before its sources last changed fails here: `make help` rebuilds it.
  void committedFileHoldsEverySourceUnchanged() {
    const std::unique_ptr<ChmFile> file = ChmFile::Open(CommittedHelpFile());
    QVERIFY(file != nullptr);
    const QStringList sources = HelpSourceObjects();
    QVERIFY(sources.contains(QStringLiteral("/index.htm")));
    for (const QString& object : sources) {
      const std::optional<QByteArray> compiled = file->ReadObject(object);
      QVERIFY2(compiled.has_value(), qPrintable(object + " is not in help/nuvelo.chm: run make help"));
      QVERIFY2(*compiled == FileBytes(HelpSourceDir() + object),
               qPrintable(object + " differs from its source: run make help"));
    }
    // And nothing in it whose source is gone ("#" marks the compiler's own notes).
    for (const QString& object : file->ObjectPaths()) {
      if (object.contains(u'#')) continue;
      QVERIFY2(sources.contains(object), qPrintable(object + " has no source in help/: run make help"));
    }
  }

  void committedFileDescribesItself() {
    const std::unique_ptr<ChmFile> file = ChmFile::Open(CommittedHelpFile());
    QVERIFY(file != nullptr);
    QCOMPARE(file->Title(), QStringLiteral("nuvelo ヘルプ"));
    QCOMPARE(file->DefaultTopic(), QStringLiteral("/index.htm"));
    // The main window's help context.
    QCOMPARE(file->TopicForContext(10).value_or(QString()), QStringLiteral("/main_window.htm"));
    QVERIFY(!file->TopicForContext(0).has_value());
    QVERIFY(!file->Contents().empty());
    ExpectContentsLine(file->Contents().front(), {QStringLiteral("nuvelo ヘルプ"), QStringLiteral("/index.htm"), 0});
    for (const ChmContentsEntry& line : file->Contents()) {
      QVERIFY2(file->HasObject(line.Local.section(u'#', 0, 0)), qPrintable(line.Name + " opens a missing topic"));
    }
  }

  // Every topic can be found: it has its line in the contents (the help viewer's 目次) and a link in the
  // 目次 of the first page, index.htm.
  void everyTopicIsInTheContents() {
    const std::unique_ptr<ChmFile> file = ChmFile::Open(CommittedHelpFile());
    QVERIFY(file != nullptr);
    QSet<QString> contents;
    for (const ChmContentsEntry& line : file->Contents()) contents << line.Local.section(u'#', 0, 0);
    const QString index = QString::fromUtf8(FileBytes(HelpSourceDir() + QStringLiteral("/index.htm")));
    const QString indexList = index.section(QStringLiteral("<h2>目次</h2>"), 1);
    QVERIFY2(!indexList.isEmpty(), "index.htm has no 目次");
    for (const QString& object : HelpSourceObjects()) {
      if (!object.endsWith(QStringLiteral(".htm"))) continue;
      QVERIFY2(contents.contains(object), qPrintable(object + " has no line in help/nuvelo.hhc"));
      if (object == QStringLiteral("/index.htm")) continue;
      QVERIFY2(indexList.contains(QStringLiteral("href=\"") + object.mid(1) + u'"'),
               qPrintable(object + " has no link in the 目次 of index.htm"));
    }
  }

  // The sample has no default topic, a contents file with the odd cases, a topic in a subfolder and a
  // mapped topic stored under the compiling machine's full path.
  void sampleFile() {
    const std::unique_ptr<ChmFile> file = ChmFile::Open(SampleDir() + QStringLiteral("/sample.chm"));
    QVERIFY(file != nullptr);
    QCOMPARE(file->Title(), QStringLiteral("見本"));
    QCOMPARE(file->DefaultTopic(), QStringLiteral("/first.htm"));
    const std::vector<ChmContentsEntry> expected = {
        {QStringLiteral("見出し"), QString(), 0},
        {QStringLiteral("最初 & 次"), QStringLiteral("/first.htm"), 1},
        {QStringLiteral("下の頁"), QStringLiteral("/sub/page.htm#part"), 1},
        {QStringLiteral("最後"), QStringLiteral("/sub/page.htm"), 0},
    };
    QCOMPARE(file->Contents().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectContentsLine(file->Contents()[i], expected[i]);
    QCOMPARE(file->TopicForContext(7).value_or(QString()), QStringLiteral("/sub/page.htm"));
    QVERIFY(!file->TopicForContext(10).has_value());

    const QByteArray page = FileBytes(SampleDir() + QStringLiteral("/sub/page.htm"));
    QVERIFY(!page.isEmpty());
    for (const QString& name :
         {QStringLiteral("/sub/page.htm"), QStringLiteral("sub/page.htm"), QStringLiteral("/SUB/Page.htm")}) {
      QCOMPARE(file->ReadObject(name).value_or(QByteArray()), page);
    }
    QVERIFY(!file->ReadObject(QStringLiteral("/sub/missing.htm")).has_value());
  }

  void refusesWhatIsNotCompiledHelp_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text") << QByteArray("<html><body>nuvelo</body></html>\n");
    QTest::newRow("zip archive") << QByteArray("PK\x03\x04", 4) + QByteArray(200, '\0');
    QTest::newRow("first 96 bytes of the help file") << FileBytes(CommittedHelpFile()).left(96);
    // chmlib opens this one, but finds no topic in it.
    QTest::newRow("first 4000 bytes of the help file") << FileBytes(CommittedHelpFile()).left(4000);
  }
  void refusesWhatIsNotCompiledHelp() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("nuvelo.chm"));
    QVERIFY(WriteFile(path, bytes));
    QVERIFY(ChmFile::Open(path) == nullptr);
  }

  // Texts of a help file: UTF-8 when they are valid UTF-8, else code page 932, else Latin-1.
  void decodesHelpTexts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("index.htm") << QStringLiteral("index.htm");
    QTest::newRow("UTF-8") << QByteArray("\xe6\x97\xa5\xe5\x87\xba") << QStringLiteral("日出");
    QTest::newRow("code page 932") << QByteArray("\x93\xfa\x8f\x6f") << QStringLiteral("日出");
    // 0x87 0x40 is a NEC special character of code page 932 (circled 1), not in plain Shift-JIS.
    QTest::newRow("code page 932 extension") << QByteArray("\x87\x40") << QStringLiteral("①");
    QTest::newRow("neither: Latin-1") << QByteArray("caf\xe9 \xff") << QStringLiteral("café ÿ");
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void decodesHelpTexts() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(nuvelo::DecodeHelpText(bytes), text);
  }

  // Contents lines: names and topics of sitemap objects at the depth of their lists.
  void parsesContentsFiles_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("lines");  // "depth|name|local" per entry
    QTest::newRow("nested lists")
        << QStringLiteral(
               "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"はじめに\">"
               "<param name=\"Local\" value=\"index.htm\"></OBJECT>"
               "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"太陽\">"
               "<param name=\"Local\" value=\"sub/sun.htm#rise\"></OBJECT></UL>"
               "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"見出し\"></OBJECT></UL>")
        << QStringList{"0|はじめに|/index.htm", "1|太陽|/sub/sun.htm#rise", "0|見出し|"};
    QTest::newRow("entities, quotes and case")
        << QStringLiteral(
               "<ul><li><object TYPE='TEXT/SITEMAP'><PARAM NAME='name' VALUE='月 &amp; 潮&#x6c50;'>"
               "<param name=local value=moon.htm></object></ul>")
        << QStringList{"0|月 & 潮汐|/moon.htm"};
    QTest::newRow("comments and other objects are skipped")
        << QStringLiteral(
               "<!-- <object type=\"text/sitemap\"><param name=\"Name\" value=\"x\"></object> -->"
               "<object type=\"text/site properties\"><param name=\"Name\" value=\"props\"></object>"
               "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"a\">"
               "<param name=\"Local\" value=\"a.htm\"></object></ul>")
        << QStringList{"0|a|/a.htm"};
    QTest::newRow("the first topic of a line; references into a help file; web addresses")
        << QStringLiteral(
               "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"a\">"
               "<param name=\"Local\" value=\"nuvelo.chm::/a.htm\"><param name=\"Local\" value=\"b.htm\"></object>"
               "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"web\">"
               "<param name=\"Local\" value=\"https://example.org/x\"></object>"
               "<li><object type=\"text/sitemap\"><param name=\"Local\" value=\"folder\\c.htm\"></object></ul>")
        << QStringList{"0|a|/a.htm", "0|web|https://example.org/x", "0||/folder/c.htm"};
    QTest::newRow("an empty object gives no line")
        << QStringLiteral("<ul><li><object type=\"text/sitemap\"></object></ul>") << QStringList{};
  }
  void parsesContentsFiles() {
    QFETCH(QString, source);
    QFETCH(QStringList, lines);
    QStringList parsed;
    for (const ChmContentsEntry& entry : nuvelo::ParseContentsFile(source)) {
      parsed << QStringLiteral("%1|%2|%3").arg(entry.Depth).arg(entry.Name, entry.Local);
    }
    QCOMPARE(parsed, lines);
  }

  void refusesMissingFileAndFolder() {
    QTemporaryDir folder;
    QVERIFY(ChmFile::Open(folder.filePath(QStringLiteral("nuvelo.chm"))) == nullptr);
    QVERIFY(ChmFile::Open(folder.path()) == nullptr);
  }
};

int RunChmFileTests(int argc, char** argv) {
  ChmFileTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "chm_file_test.moc"
