// The month calendar window offscreen: the month it shows, the buttons, its host, and its drawing.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <vector>

#include "core/errors.h"
#include "drawing/month_calendar_page.h"
#include "fake_day_host.h"
#include "output/rekichu_text.h"
#include "window/fonts.h"
#include "window/month_calendar.h"

using nuvelo::MonthCalendarWindow;

namespace {

nuvelo::PlaceTexts Tokyo() { return nuvelo::StationPlaceTexts(nuvelo::StationTable(), 0, nuvelo::CommandLinePlace{}); }

QPushButton* Button(MonthCalendarWindow& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  if (!button) qFatal("no button %s", name);
  return button;
}

QString Heading(MonthCalendarWindow& window) {
  return window.findChild<QLabel*>(QStringLiteral("MonthCalendarHeading"))->text();
}

// Whether the colour at `point` is `expected`, within what antialiasing at an edge could not reach
// inside a filled area.
bool ColourNear(const QImage& image, QPointF point, const QColor& expected) {
  const QColor found = image.pixelColor(point.toPoint());
  return std::abs(found.red() - expected.red()) <= 6 && std::abs(found.green() - expected.green()) <= 6 &&
         std::abs(found.blue() - expected.blue()) <= 6;
}

const QString kTitle = QStringLiteral("2024年5月　東京");

QImage Painted(const nuvelo::MonthCalendar& calendar, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  nuvelo::PaintMonthCalendar(painter, QRectF(QPointF(0, 0), QSizeF(size)), calendar, kTitle);
  return image;
}

}  // namespace

class MonthCalendarTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { nuvelo::InstallFontSubstitutes(); }

  void showsTheMonthAndStepsWithTheButtons() {
    std::vector<QString> errors;
    nuvelo::WindowServices services;
    services.ShowError = [&](QWidget*, const QString&, const QString& text) { errors.push_back(text); };
    MonthCalendarWindow window(services);
    window.ShowMonth(2024, 5, Tokyo(), QStringLiteral("東　京　"), 12);
    QVERIFY(window.isVisible());
    QCOMPARE(window.Calendar().Year, 2024);
    QCOMPARE(window.Calendar().Month, 5);
    QCOMPARE(window.Calendar().Days.size(), std::size_t{31});
    QCOMPARE(Heading(window), QStringLiteral("2024年（甲辰）5月　東　京　（月齢・月の形は 12 時）"));

    QTest::mouseClick(Button(window, "NextMonthButton"), Qt::LeftButton);
    QCOMPARE(window.Calendar().Month, 6);
    QCOMPARE(window.Calendar().Days.size(), std::size_t{30});
    QVERIFY(Heading(window).startsWith(QStringLiteral("2024年（甲辰）6月")));
    QTest::mouseClick(Button(window, "PreviousMonthButton"), Qt::LeftButton);
    QTest::mouseClick(Button(window, "PreviousMonthButton"), Qt::LeftButton);
    QCOMPARE(window.Calendar().Month, 4);
    QCOMPARE(window.Calendar().MoonAgeHour, 12.0);

    // Across the new year, both ways, with the place and hour kept.
    window.SetMonth(2024, 12, {"141.3469", "43.0642", "30"}, QStringLiteral("札幌"), 6);
    QTest::mouseClick(Button(window, "NextMonthButton"), Qt::LeftButton);
    QCOMPARE(window.Calendar().Year, 2025);
    QCOMPARE(window.Calendar().Month, 1);
    QCOMPARE(window.Calendar().MoonAgeHour, 6.0);
    QCOMPARE(Heading(window), QStringLiteral("2025年（乙巳）1月　札幌　（月齢・月の形は 6 時）"));
    QTest::mouseClick(Button(window, "PreviousMonthButton"), Qt::LeftButton);
    QCOMPARE(window.Calendar().Year, 2024);
    QCOMPARE(window.Calendar().Month, 12);

    // The first and the last month: the button that would leave 2000-2100 is off.
    window.SetMonth(2000, 1, Tokyo(), QStringLiteral("東京"), 0);
    QVERIFY(!Button(window, "PreviousMonthButton")->isEnabled());
    QVERIFY(Button(window, "NextMonthButton")->isEnabled());
    window.SetMonth(2100, 12, Tokyo(), QStringLiteral("東京"), 0);
    QVERIFY(Button(window, "PreviousMonthButton")->isEnabled());
    QVERIFY(!Button(window, "NextMonthButton")->isEnabled());
    QVERIFY(errors.empty());
  }

  // At 80° north the sun still rises and sets in March but no longer in late April: stepping there
  // is refused in an error box captioned "nuvelo", and March stays.
  void aMonthThatCannotBeComputedIsReported() {
    struct Error {
      QString caption;
      QString text;
    };
    std::vector<Error> errors;
    nuvelo::WindowServices services;
    services.ShowError = [&](QWidget*, const QString& caption, const QString& text) {
      errors.push_back({caption, text});
    };
    MonthCalendarWindow window(services);
    window.SetMonth(2024, 3, {"15.6", "80", "0"}, QStringLiteral("北極圏"), 12);
    QTest::mouseClick(Button(window, "NextMonthButton"), Qt::LeftButton);
    QCOMPARE(window.Calendar().Month, 3);
    QCOMPARE(errors.size(), std::size_t{1});
    QCOMPARE(errors[0].caption, QStringLiteral("nuvelo"));
    QVERIFY2(errors[0].text.contains(QStringLiteral("2024/04/")), qPrintable(errors[0].text));
    QVERIFY(Heading(window).startsWith(QStringLiteral("2024年（甲辰）3月")));

    // SetMonth throws to its caller, which catches as it catches every step.
    const nuvelo::PlaceTexts notANumber{"東経", "35", "0"};
    QVERIFY_THROWS_EXCEPTION(nuvelo::InputError, window.SetMonth(2024, 3, notANumber, QString(), 12));
    QCOMPARE(window.Calendar().Month, 3);
  }

  // Through its host alone: the window opens on the fields' month (without computing their day) until
  // the host displays a day, follows the displayed day only while shown, and a click on a date chooses
  // it in the host.
  void opensFollowsAndChoosesThroughItsHost() {
    nuvelo::testing_support::FakeDayHost host;
    host.fieldsPlace = Tokyo();
    host.fieldsName = "東　京　";
    host.fieldsDate = {2024, 5, 20};
    MonthCalendarWindow window(nuvelo::WindowServices{}, nullptr, &host);

    window.Follow();  // not shown: nothing to follow
    QVERIFY(window.Calendar().Days.empty());
    window.Open();
    QVERIFY(window.isVisible());
    QCOMPARE(host.fieldsRead, std::vector<bool>{false});
    QCOMPARE(Heading(window), QStringLiteral("2024年（甲辰）5月　東　京　（月齢・月の形は 12 時）"));
    window.Follow();  // no displayed day yet: the month stays
    QCOMPARE(window.Calendar().Month, 5);

    host.displayed = nuvelo::testing_support::DayAt({"141.3469", "43.0642", "30"}, "札幌", {2025, 1, 31}, true, 6);
    window.Follow();
    QCOMPARE(Heading(window), QStringLiteral("2025年（乙巳）1月　札幌　（月齢・月の形は 6 時）"));

    QTest::mouseClick(window.MonthCalendarDrawing(), Qt::LeftButton, {}, window.DayCell(17).center().toPoint());
    QCOMPARE(host.chosen.size(), std::size_t{1});
    QCOMPARE(host.chosen[0].Year, 2025);
    QCOMPARE(host.chosen[0].Month, 1);
    QCOMPARE(host.chosen[0].Day, 17);

    // Hidden, it stays; opened again, it shows the displayed day's month, not the fields'.
    window.hide();
    host.displayed = nuvelo::testing_support::DayAt(Tokyo(), "東京", {2030, 8, 1});
    window.Follow();
    QCOMPARE(window.Calendar().Year, 2025);
    window.Open();
    QCOMPARE(window.Calendar().Year, 2030);
    QCOMPARE(window.Calendar().Month, 8);
    QCOMPARE(host.fieldsRead.size(), std::size_t{1});
  }

  // The moon's picture: lit on the right while it waxes, on the left while it wanes, the rest dim.
  void paintsTheLitPartOnTheRightWhileTheMoonWaxes() {
    const nuvelo::MonthCalendar calendar = nuvelo::BuildMonthCalendar(2024, 5, Tokyo(), 12);
    const QSize size(1000, 800);
    const QImage image = Painted(calendar, size);
    const QRectF area(QPointF(0, 0), QSizeF(size));

    struct Case {
      int day;
      double litX;   // where the lit part must be, in radii from the centre (negative: left)
      double darkX;  // where the dark part must be
    };
    // 5-12: a waxing crescent (0.19 lit); 5-19: waxing gibbous (0.82); 5-27: waning gibbous (0.86);
    // 5-4: a waning crescent (0.21).
    const Case kCases[] = {{12, 0.8, -0.6}, {19, 0.6, -0.9}, {27, -0.6, 0.9}, {4, -0.8, 0.6}};
    for (const auto& c : kCases) {
      const nuvelo::MonthCalendarDay& day = calendar.Days[static_cast<std::size_t>(c.day - 1)];
      QCOMPARE(day.Moon.Waxing, c.day >= 9 && c.day <= 23);
      const QRectF disk = nuvelo::MoonDiskRect(nuvelo::MonthCalendarCellRect(area, calendar, c.day, kTitle));
      const double r = disk.width() / 2.0;
      QVERIFY(r > 10.0);
      const QPointF centre = disk.center();
      QVERIFY2(ColourNear(image, centre + QPointF(c.litX * r, 0), nuvelo::kMoonLitColour),
               qPrintable(QString::number(c.day)));
      QVERIFY2(ColourNear(image, centre + QPointF(c.darkX * r, 0), nuvelo::kMoonDarkColour),
               qPrintable(QString::number(c.day)));
    }
    // The cells lie in the weekday columns: 2024-05-05 is a Sunday, the first column; the heading
    // pushes the rows down.
    QCOMPARE(nuvelo::MonthCalendarCellRect(area, calendar, 5, kTitle).left(), 0.0);
    QVERIFY(nuvelo::MonthCalendarCellRect(area, calendar, 1, kTitle).left() > 3 * 1000.0 / 7 - 1);
    QVERIFY(nuvelo::MonthCalendarCellRect(area, calendar, 1, kTitle).top() >
            nuvelo::MonthCalendarCellRect(area, calendar, 1).top());
  }

  void paintsTheDiskFromNewToFull() {
    struct Case {
      double lit;
      bool waxing;
      bool leftLit;
      bool rightLit;
    };
    // clang-format off
    const Case kCases[] = {
        {0.0, true, false, false}, {0.5, true, false, true}, {0.5, false, true, false}, {1.0, false, true, true},
    };
    // clang-format on
    for (const auto& c : kCases) {
      QImage image(200, 200, QImage::Format_ARGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      const QRectF disk(20, 20, 160, 160);
      nuvelo::PaintMoonDisk(painter, disk, c.lit, c.waxing);
      painter.end();
      const QColor& leftColour = c.leftLit ? nuvelo::kMoonLitColour : nuvelo::kMoonDarkColour;
      const QColor& rightColour = c.rightLit ? nuvelo::kMoonLitColour : nuvelo::kMoonDarkColour;
      QVERIFY(ColourNear(image, QPointF(50, 100), leftColour));
      QVERIFY(ColourNear(image, QPointF(150, 100), rightColour));
      QVERIFY(ColourNear(image, QPointF(5, 5), Qt::white));  // nothing outside the disk
    }
  }

  // The window drawn as it is shown; the picture is the same one PaintMonthCalendar makes.
  // A date's tooltip lists its 暦注 in full above how a click chooses the date; hidden, the tooltip
  // keeps only the latter and the cells draw less.
  void theTooltipListsTheRekichuUnlessHidden() {
    MonthCalendarWindow window;
    window.ShowMonth(2024, 5, Tokyo(), QStringLiteral("東京"), 12);
    window.resize(980, 760);
    QVERIFY(window.RekichuShown());
    const QString hint = QStringLiteral("日付をクリックすると、その日を主ウィンドウの年月日にします。");
    const QString rekichu = QString::fromStdString(nuvelo::RekichuText(window.Calendar().Days[29].Rekichu));
    QCOMPARE(window.DayToolTip(30), QStringLiteral("2024年5月30日の暦注\n") + rekichu + QStringLiteral("\n\n") + hint);
    QVERIFY(rekichu.contains(QStringLiteral("天赦日")));  // 2024-05-30, 甲午 in summer
    QCOMPARE(window.DayToolTip(0), hint);

    // Through the view's tooltip event, on the cell of the 30th.
    QWidget* view = window.MonthCalendarDrawing();
    const QPoint inCell = window.DayCell(30).center().toPoint();
    QHelpEvent help(QEvent::ToolTip, inCell, view->mapToGlobal(inCell));
    QApplication::sendEvent(view, &help);
    QCOMPARE(QToolTip::text(), window.DayToolTip(30));

    const QImage shown = view->grab().toImage();
    window.SetRekichuShown(false);
    QVERIFY(!window.RekichuShown());
    QCOMPARE(window.DayToolTip(30), hint);
    QVERIFY(view->grab().toImage() != shown);
  }

  void grabsTheShownWindow() {
    MonthCalendarWindow window(nuvelo::WindowServices{});
    window.ShowMonth(2024, 5, Tokyo(), QStringLiteral("東京"), 12);
    const QImage shot = window.grab().toImage();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), window.size() * shot.devicePixelRatio());
  }
};

QTEST_MAIN(MonthCalendarTest)
#include "month_calendar_test.moc"
