// What the month calendar and the month sheet draw: every text the painter hands to a recording paint
// engine, with its size on the page and its colour.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "almanac/calendar_year.h"
#include "drawing/colours.h"
#include "drawing/month_calendar_page.h"
#include "drawing/month_sheet.h"
#include "output/month_sheets.h"
#include "output/record_columns.h"
#include "output/rekichu_text.h"
#include "record_run.h"
#include "text/trim.h"
#include "text/value_format.h"

namespace nuvelo {
namespace {

using testing_support::DaysOf;

struct DrawnText {
  QString Text;
  double Size;  // the type's size in the device's units
  QColor Colour;
  QPointF At;  // where its baseline starts, in the device's units
  bool Bold;
};

// A paint engine that draws nothing and keeps each text item.
class TextRecorder : public QPaintEngine {
 public:
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  // A text of several scripts comes in one item per script: an item that starts where the one before
  // on its baseline ended continues it.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const double scale = std::sqrt(std::abs(transform_.determinant()));
    const QPointF at = transform_.map(p);
    const double advance = QFontMetricsF(item.font()).horizontalAdvance(item.text()) * scale;
    if (!texts.empty() && std::abs(texts.back().At.y() - at.y()) < 0.01 && std::abs(end_ - at.x()) < 0.5 &&
        texts.back().Colour == pen_.color()) {
      texts.back().Text += item.text();
      texts.back().Size = std::min(texts.back().Size, item.font().pixelSize() * scale);
    } else {
      texts.push_back({item.text(), item.font().pixelSize() * scale, pen_.color(), at, item.font().bold()});
    }
    end_ = at.x() + advance;
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<DrawnText> texts;

 private:
  QPen pen_;
  QTransform transform_;
  double end_ = 0.0;
};

// A page of `width` by `height` units at 72 units an inch: a sheet's units are points.
class RecordingPage : public QPaintDevice {
 public:
  RecordingPage(int width, int height) : width_(width), height_(height) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<DrawnText>& Texts() { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return width_;
      case PdmHeight: return height_;
      case PdmWidthMM: return width_ * 254 / 720;
      case PdmHeightMM: return height_ * 254 / 720;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 72;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int width_, height_;
  mutable TextRecorder engine_;
};

PlaceTexts Tokyo() { return StationPlaceTexts(StationTable(), 0, CommandLinePlace{}); }

// The texts of `calendar` painted on a page of the month calendar window's size (960 by 700).
std::vector<DrawnText> TextsAtWindowSize(const MonthCalendar& calendar, const QString& title,
                                         bool rekichuShown = true) {
  RecordingPage page(960, 700);
  QPainter painter(&page);
  PaintMonthCalendar(painter, QRectF(0, 0, 960, 700), calendar, title, 0.0, rekichuShown);
  painter.end();
  return std::move(page.Texts());
}

// All texts, a line each, to look for what a cell must show.
QString AllText(const std::vector<DrawnText>& texts) {
  QString all;
  for (const DrawnText& text : texts) all += text.Text + QLatin1Char('\n');
  return all;
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The texts every date's cell must show whole (not cut with an ellipsis, not left out for want of
// room), as often as the month's cells show them.
std::vector<QString> CellTexts(const MonthCalendar& calendar) {
  std::vector<QString> texts;
  for (const MonthCalendarDay& day : calendar.Days) {
    texts.push_back(Q(day.Rokuyo));
    texts.push_back(QString::fromStdString(LunarDateText(day.Lunar)));
    texts.push_back(Q(day.DayStemBranch));
    texts.push_back(QStringLiteral("月齢 ") + Q(Trim(FormatFixed(day.MoonAge, 4, 1))));
    texts.push_back(QStringLiteral("日出 ") + Q(Trim(FormatHourMinute(day.SunRise))));
    texts.push_back(QStringLiteral("日没 ") + Q(Trim(FormatHourMinute(day.SunSet))));
    for (const AlmanacEvent& event : day.Events) {
      // The sky's events are shown as room allows (SkyLinesAreWholeWhereShown).
      if (KindOf(event.Kind).Mark == CalendarMark::Sky) continue;
      QString line = Q(event.Name);
      // An eclipse shows its name alone.
      if (event.Minute >= 0 && event.Kind != AlmanacEventKind::Eclipse) {
        line += QString::asprintf(" %d:%02d", event.Minute / 60, event.Minute % 60);
      }
      texts.push_back(line);
    }
  }
  return texts;
}

void ExpectEveryCellTextShown(const std::vector<DrawnText>& drawn, const MonthCalendar& calendar) {
  const QString all = AllText(drawn);
  EXPECT_FALSE(all.contains(QChar(0x2026))) << "a line cut with an ellipsis";
  std::map<QString, int> wanted;
  for (const QString& text : CellTexts(calendar)) ++wanted[text];
  for (const auto& [text, count] : wanted) {
    EXPECT_GE(all.count(text), count) << text.toStdString();
  }
}

// The day numbers the calendar draws (bold whole numbers right of `left`) with their colours.
std::map<int, QColor> DayNumberColours(const std::vector<DrawnText>& drawn, double left) {
  std::map<int, QColor> colours;
  for (const DrawnText& text : drawn) {
    bool number = false;
    const int day = text.Text.toInt(&number);
    if (number && text.Bold && text.At.x() >= left && day >= 1 && day <= 31) colours[day] = text.Colour;
  }
  return colours;
}

class CalendarDrawing : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "nuvelo_calendar_drawing_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) application_ = new QGuiApplication(argc, argv);
  }
  static QGuiApplication* application_;
};
QGuiApplication* CalendarDrawing::application_ = nullptr;

// A month run's sheet at Tokyo, drawn on an A4 landscape page in points.
struct DrawnSheet {
  MonthSheet Sheet;
  std::vector<DrawnText> Texts;
};

DrawnSheet DrawSheet(int year, int month) {
  const std::vector<DayResult> days = DaysOf(RunKind::Month, {year, month, 1}, Tokyo(), 12, false);
  std::vector<MonthSheet> sheets = MonthSheetsOf(days, {"東　京　", Tokyo(), 12, false});
  RecordingPage page(842, 595);
  QPainter painter(&page);
  PaintMonthSheet(painter, QRectF(0, 0, 842, 595), sheets.front());
  painter.end();
  return {std::move(sheets.front()), std::move(page.Texts())};
}

// Every text on a sheet is at least 6 pt, and every calendar cell shows its 六曜, lunisolar date, 日干支,
// moon age, holiday, events and sun times whole: a month of five weeks with Golden Week, one of six
// weeks (the shortest cells) with 春分の日 and 彼岸, and one with a leap month.
TEST_F(CalendarDrawing, SheetCalendarIsLegibleAndWhole) {
  for (const auto& [year, month] : {std::pair{2024, 5}, std::pair{2024, 3}, std::pair{2023, 3}}) {
    SCOPED_TRACE(year * 100 + month);
    const DrawnSheet drawn = DrawSheet(year, month);
    ASSERT_FALSE(drawn.Texts.empty());
    for (const DrawnText& text : drawn.Texts) {
      // The type sizes are whole quarter points: 6 pt is 24 of them.
      EXPECT_GE(text.Size, 6.0 - 1e-9) << text.Text.toStdString();
    }
    ExpectEveryCellTextShown(drawn.Texts, drawn.Sheet.Calendar);
  }
}

// The May 2024 sheet: the holidays (3 to 6; 4 a Saturday, 6 a 振替休日) red in the table's date and
// weekday columns as Sundays are, and in the calendar's day numbers; their names red; the year's 年干支
// on the title line; the notes say which term times are which.
TEST_F(CalendarDrawing, MaySheetShowsHolidaysRed) {
  const DrawnSheet sheet = DrawSheet(2024, 5);
  const std::vector<DrawnText>& drawn = sheet.Texts;
  // The table's rows: the date and the weekday of each row with their colour.
  const std::map<int, QColor> expectedRed = {{3, kSundayColour}, {4, kSundayColour},  {5, kSundayColour},
                                             {6, kSundayColour}, {12, kSundayColour}, {19, kSundayColour},
                                             {26, kSundayColour}};
  int rows = 0;
  for (const DrawnText& date : drawn) {
    if (!date.Text.startsWith(QStringLiteral("2024/05/"))) continue;
    ++rows;
    const int day = date.Text.mid(8).toInt();
    SCOPED_TRACE(day);
    QColor expected = DayOfWeek(2024, 5, day) == 7 ? kSaturdayColour : kInkColour;
    if (expectedRed.contains(day)) expected = kSundayColour;  // 5/4, a Saturday, is みどりの日
    EXPECT_EQ(date.Colour, expected);
    bool weekdayFound = false;
    for (const DrawnText& weekday : drawn) {
      if (std::abs(weekday.At.y() - date.At.y()) > 0.01 || !weekday.Text.startsWith(QStringLiteral("（"))) continue;
      weekdayFound = true;
      EXPECT_EQ(weekday.Colour, expected);
    }
    EXPECT_TRUE(weekdayFound);
  }
  EXPECT_EQ(rows, 31);

  // The calendar's day numbers, right of the table (whose columns end before the page's middle).
  const std::map<int, QColor> numbers = DayNumberColours(drawn, 421.0);
  ASSERT_EQ(numbers.size(), 31u);
  for (const auto& [day, colour] : numbers) {
    SCOPED_TRACE(day);
    QColor expected = DayOfWeek(2024, 5, day) == 7 ? kSaturdayColour : kInkColour;
    if (expectedRed.contains(day)) expected = kSundayColour;
    EXPECT_EQ(colour, expected);
  }
  // The holidays' names in red; the year's 年干支 on the title line; the notes say which term times
  // are which.
  for (const char* name : {"憲法記念日", "みどりの日", "こどもの日", "振替休日"}) {
    bool red = false;
    for (const DrawnText& text : drawn)
      red = red || (text.Text == QString::fromUtf8(name) && text.Colour == kSundayColour);
    EXPECT_TRUE(red) << name;
  }
  const QString all = AllText(drawn);
  EXPECT_TRUE(all.contains(QStringLiteral("甲辰年")));
  EXPECT_TRUE(all.contains(QStringLiteral("表の 24節気は本表の計算")));
}

// The sky's events at the window's size and on the sheet: each is drawn whole in its short form and the
// planets' colour, or not at all where the cell has no room left; May 2024 at the window's size has room
// for みずがめ座η流星群 (05-06) and the moon near Mars (05-05).
TEST_F(CalendarDrawing, SkyLinesAreWholeWhereShown) {
  const MonthCalendar calendar = BuildMonthCalendar(2024, 5, Tokyo(), 12);
  const std::vector<DrawnText> texts = TextsAtWindowSize(calendar, QStringLiteral("2024年5月　東京"));
  std::map<QString, QColor> drawn;
  for (const DrawnText& text : texts) drawn[text.Text] = text.Colour;
  EXPECT_FALSE(AllText(texts).contains(QChar(0x2026)));
  std::set<QString> sky;
  for (const MonthCalendarDay& day : calendar.Days) {
    for (const AlmanacEvent& event : day.Events) {
      if (KindOf(event.Kind).Mark != CalendarMark::Sky) continue;
      const QString label = QString::fromStdString(AlmanacEventShortLabel(event));
      sky.insert(label);
      if (const auto found = drawn.find(label); found != drawn.end()) EXPECT_EQ(found->second, kSkyEventColour);
    }
  }
  for (const QString wanted : {QStringLiteral("みずがめ座η流星群"), QStringLiteral("月・火星接近")}) {
    EXPECT_TRUE(sky.contains(wanted)) << wanted.toStdString();
    EXPECT_TRUE(drawn.contains(wanted)) << wanted.toStdString();
  }
}

// The calendar at the window's size, in a month with a leap month: 2023-03-22 starts 閏2月, the
// heading ends with the year's 年干支, and every cell shows its texts whole.
TEST_F(CalendarDrawing, LeapMonthOnTheScreen) {
  const MonthCalendar calendar = BuildMonthCalendar(2023, 3, Tokyo(), 12);
  const std::vector<DrawnText> drawn = TextsAtWindowSize(calendar, QStringLiteral("2023年3月　東京"));
  ExpectEveryCellTextShown(drawn, calendar);
  const QString all = AllText(drawn);
  EXPECT_TRUE(all.contains(QStringLiteral("閏2月")));
  EXPECT_TRUE(all.contains(QStringLiteral("閏2/10")));
  EXPECT_TRUE(all.contains(QStringLiteral("癸卯年")));
  // 3/21 春分の日 red on a Tuesday; 3/22 black.
  const std::map<int, QColor> numbers = DayNumberColours(drawn, 0.0);
  ASSERT_EQ(numbers.size(), 31u);
  EXPECT_EQ(numbers.at(21), kSundayColour);
  EXPECT_EQ(numbers.at(22), kInkColour);
}

// The texts drawn with their baseline's start inside `cell`, a line each.
QString TextIn(const std::vector<DrawnText>& drawn, const QRectF& cell) {
  QString all;
  for (const DrawnText& text : drawn) {
    if (cell.contains(text.At)) all += text.Text + QLatin1Char('\n');
  }
  return all;
}

// How many of `drawn` read `text` in `colour`.
int CountOf(const std::vector<DrawnText>& drawn, const QString& text, const QColor& colour) {
  int count = 0;
  for (const DrawnText& item : drawn) count += item.Text == text && item.Colour == colour ? 1 : 0;
  return count;
}

// The 暦注 in the cells: at the window's size (the default and the smallest) every cell that shows them
// shows its marks as white type on a tag and "建 角 一白" whole in its own cell, nothing cut; on the
// sheet every mark of the month is there; without them, no cell shows any.
TEST_F(CalendarDrawing, RekichuInTheCellsAsRoomAllows) {
  const MonthCalendar calendar = BuildMonthCalendar(2024, 5, Tokyo(), 12);
  struct Case {
    int width, height;
    bool everyCell;  // every cell has room for its marks and its short form
  };
  for (const Case& c : {Case{960, 700, true}, Case{560, 420, false}}) {
    SCOPED_TRACE(c.width);
    const QRectF area(0, 0, c.width, c.height);
    RecordingPage page(c.width, c.height);
    QPainter painter(&page);
    PaintMonthCalendar(painter, area, calendar, QString());
    painter.end();
    const std::vector<DrawnText>& drawn = page.Texts();
    EXPECT_FALSE(AllText(drawn).contains(QChar(0x2026)));
    int shortForms = 0;
    for (const MonthCalendarDay& day : calendar.Days) {
      SCOPED_TRACE(day.Day);
      const QString inCell = TextIn(drawn, MonthCalendarCellRect(area, calendar, day.Day));
      const QString shortForm = QString::fromStdString(RekichuShortText(day.Rekichu));
      if (c.everyCell) EXPECT_TRUE(inCell.contains(shortForm)) << inCell.toStdString();
      shortForms += inCell.contains(shortForm) ? 1 : 0;
      for (const SennichiKind kind : day.Rekichu.Sennichi) {
        if (!IsRekichuMark(kind) || !c.everyCell) continue;
        bool tagged = false;
        for (const DrawnText& text : drawn) {
          tagged = tagged || (text.Text == Q(SennichiShortName(kind)) && text.Colour == QColor(Qt::white) &&
                              MonthCalendarCellRect(area, calendar, day.Day).contains(text.At));
        }
        EXPECT_TRUE(tagged) << SennichiName(kind);
      }
    }
    EXPECT_GT(shortForms, 0);
  }

  // The sheet, of five weeks and of six (the shortest cells): each mark as often as the month has it.
  for (const int month : {5, 3}) {
    const DrawnSheet sheet = DrawSheet(2024, month);
    for (const SennichiKind mark : kRekichuMarks) {
      SCOPED_TRACE(testing::Message() << month << " " << SennichiName(mark));
      int days = 0;
      for (const MonthCalendarDay& day : sheet.Sheet.Calendar.Days) {
        days += std::ranges::count(day.Rekichu.Sennichi, mark) > 0 ? 1 : 0;
      }
      EXPECT_GT(days, 0);  // 2024-03-15 and 2024-05-30 are 天赦日
      EXPECT_EQ(CountOf(sheet.Texts, Q(SennichiShortName(mark)), Qt::white), days);
    }
  }

  // Hidden: no cell shows a short form or a mark.
  const std::vector<DrawnText> hidden = TextsAtWindowSize(calendar, QString(), false);
  const QString all = AllText(hidden);
  for (const MonthCalendarDay& day : calendar.Days) {
    EXPECT_FALSE(all.contains(QString::fromStdString(RekichuShortText(day.Rekichu)))) << day.Day;
  }
  for (const SennichiKind mark : kRekichuMarks) EXPECT_EQ(CountOf(hidden, Q(SennichiShortName(mark)), Qt::white), 0);
}

}  // namespace
}  // namespace nuvelo
