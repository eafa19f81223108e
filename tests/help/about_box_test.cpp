#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "help_tests.h"
#include "window/about/version.h"

using nuvelo::TForm2;

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Shown, hidden by OK or by closing, shown again: always the same window, where it was last.
  void showsHidesAndShowsAgain() {
    TForm2 form;
    QVERIFY(!form.isVisible());
    form.ShowAbout();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isModal());
    QCOMPARE(form.size(), QSize(249, 209));
    QCOMPARE(form.windowTitle(), QStringLiteral("Version 情報"));
    QCOMPARE(form.pos(), QPoint(762, 241));

    form.move(300, 200);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    form.ShowAbout();
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), QPoint(300, 200));

    QPointer<TForm2> alive(&form);
    QVERIFY(form.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive.isNull());
    QVERIFY(!form.isVisible());
    form.ShowAbout();
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), QPoint(300, 200));
    form.ShowAbout();
    QVERIFY(form.isVisible());
  }

  // The box never blocks the main window and does not keep the program running.
  void isIndependentOfTheMainWindow() {
    QWidget mainWindow;
    mainWindow.show();
    TForm2 form;
    form.ShowAbout();
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(form.parentWidget(), nullptr);
    QVERIFY(!form.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!(form.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
  }

  // F1 in the box reaches no help, not even an application-wide F1 shortcut of the main window.
  void f1ShowsNoHelp() {
    QWidget mainWindow;
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &mainWindow);
    help->setContext(Qt::ApplicationShortcut);
    QSignalSpy helpRequests(help, &QShortcut::activated);
    mainWindow.show();
    TForm2 form;
    form.ShowAbout();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(helpRequests.count(), 0);
    QVERIFY(form.isVisible());
    // The same shortcut does answer in the main window.
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QTest::keyClick(&mainWindow, Qt::Key_F1);
    QCOMPARE(helpRequests.count(), 1);
  }

  // Every text and the icon fit inside the box with the fonts the program uses.
  void contentsFit() {
    TForm2 form;
    form.ShowAbout();
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY2(label->sizeHint().width() <= label->width(), name);
      QVERIFY2(label->sizeHint().height() <= label->height(), name);
      QVERIFY2(form.rect().contains(label->geometry()), name);
    }
    auto* image = form.findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->pixmap().size(), QSize(32, 32));
    QVERIFY(!nuvelo::NuveloIcon().isNull());
    QCOMPARE(nuvelo::NuveloIcon().availableSizes(), QList<QSize>({QSize(32, 32)}));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    QVERIFY(form.rect().contains(ok->geometry()));
    QVERIFY2(ok->sizeHint().width() <= ok->width(),
             qPrintable(QString("%1 > %2").arg(ok->sizeHint().width()).arg(ok->width())));
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("Label1"))->geometry().bottom() <
            form.findChild<QLabel*>(QStringLiteral("Label2"))->geometry().top());
    // The licence's line lies between the icon and OK.
    const QRect licence = form.findChild<QLabel*>(QStringLiteral("Label4"))->geometry();
    QVERIFY(image->geometry().bottom() < licence.top());
    QVERIFY(licence.bottom() < ok->geometry().top());
  }

  // The box names the licence; a click on its name shows the whole notice of LICENSE and the source and
  // licence of the municipality data in a box that does not block, and the about box stays. A second
  // click shows the same notice again.
  void licenceNoticeIsAClickAway() {
    const QString expected = QString::fromUtf8(nuvelo::testing_support::FileBytes(QStringLiteral(NUVELO_LICENSE_FILE)));
    QVERIFY(expected.startsWith(QStringLiteral("MIT License")));
    TForm2 form;
    form.ShowAbout();
    auto* name = form.findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(name != nullptr);
    QVERIFY(name->text().contains(QStringLiteral("MIT ライセンス")));
    QCOMPARE(form.findChild<QMessageBox*>(), nullptr);
    for (int click = 0; click < 2; ++click) {
      QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
      const QList<QMessageBox*> notices = form.findChildren<QMessageBox*>();
      QCOMPARE(notices.size(), 1);
      QTRY_VERIFY(notices.front()->isVisible());
      // The same words; the box wraps the paragraphs itself.
      const QString notice = notices.front()->text();
      QVERIFY(notice.simplified().startsWith(expected.simplified()));
      QVERIFY2(notice.contains(QStringLiteral("市区町村役場の位置: 国土地理院のデータによる公開データ（CC0）\n")),
               qPrintable(notice));
      QVERIFY2(notice.contains(QStringLiteral("CC0 1.0")), qPrintable(notice));
      QVERIFY(notices.front()->text().contains(QStringLiteral("developers\n\nPermission")));
      QCOMPARE(QApplication::activeModalWidget(), nullptr);
      QVERIFY(form.isVisible());
      notices.front()->button(QMessageBox::Ok)->click();
      QVERIFY(!notices.front()->isVisible());
    }
  }
};

int RunAboutBoxTests(int argc, char** argv) {
  AboutBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "about_box_test.moc"
