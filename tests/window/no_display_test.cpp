// Starting the program without a screen: one line that says how to start it, and a failing exit code.
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "window/display_check.h"

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void platformsThatNeedADisplay() {
    struct Case {
      const char* platform;
      const char* display;
      const char* waylandDisplay;
      bool lacks;
    };
    // clang-format off
    const Case kCases[] = {
        {"", "", "", true},
        {"xcb", "", "", true},
        {"wayland", "", "", true},
        {"wayland-egl", "", "", true},
        {"wayland;xcb", "", "", true},
        {"xcb:nomitshm", "", "", true},
        {"", ":0", "", false},
        {"xcb", ":99", "", false},
        {"", "", "wayland-0", false},
        {"offscreen", "", "", false},
        {"minimal", "", "", false},
        {"vnc:size=800x600", "", "", false},
        {"wayland;offscreen", "", "", false},
    };
    // clang-format on
    for (const Case& c : kCases) {
      QVERIFY2(nuvelo::LacksDisplay(c.platform, c.display, c.waylandDisplay) == c.lacks,
               qPrintable(QStringLiteral("platform \"%1\", DISPLAY \"%2\", WAYLAND_DISPLAY \"%3\"")
                              .arg(c.platform, c.display, c.waylandDisplay)));
    }
  }

  void programSaysHowToStartIt_data() {
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, or unset when empty
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no platform named") << QString() << QStringList{};
    QTest::newRow("X11") << QStringLiteral("xcb") << QStringList{"50", "ABCD"};
    QTest::newRow("Wayland") << QStringLiteral("wayland") << QStringList{};
    QTest::newRow("X11 on the command line") << QStringLiteral("offscreen") << QStringList{"-platform", "xcb"};
  }

  void programSaysHowToStartIt() {
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUVELO_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no abort
    QCOMPARE(program.exitCode(), 1);
    const QString printed = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(printed, QString::fromUtf8(nuvelo::kNoDisplayMessage.data(), nuvelo::kNoDisplayMessage.size()) + u'\n');
    QVERIFY(printed.startsWith(QStringLiteral("nuvelo: 画面（ディスプレイ）がありません。xvfb-run -a make run")));
    QVERIFY(program.readAllStandardOutput().isEmpty());
  }

  // Offscreen the window opens without a display: its start-up reads the user's settings folder (and
  // takes the folder's lock there), and the program runs until it is stopped. The test waits for the
  // lock and for the program's end, not for a time.
  void offscreenStillOpensTheWindow() {
    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkpath(QStringLiteral("nuvelo")));
    const QString folder = config.path() + QStringLiteral("/nuvelo");
    QFileSystemWatcher watcher({folder});
    QSignalSpy folderChanged(&watcher, &QFileSystemWatcher::directoryChanged);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUVELO_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QVERIFY(folderChanged.wait(20000));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/.lock")));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);  // ended by the signal, not on its own
    QVERIFY(!program.readAllStandardError().contains("ディスプレイ"));
  }
};

QTEST_MAIN(NoDisplayTest)
#include "no_display_test.moc"
