// Starting the program without a screen: one line that says how to start it, and a failing exit code.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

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

  // Offscreen the window opens without a display: the program runs until it is stopped.
  void offscreenStillOpensTheWindow() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NUVELO_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QVERIFY(!program.waitForFinished(1500));
    QVERIFY(!program.readAllStandardError().contains("ディスプレイ"));
    program.kill();
    QVERIFY(program.waitForFinished());
  }
};

QTEST_MAIN(NoDisplayTest)
#include "no_display_test.moc"
