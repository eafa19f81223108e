#include "drawing/month_calendar_page.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/colours.h"
#include "drawing/qt_text.h"
#include "output/rekichu_text.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

const QColor kWeekdaysFill(0xec, 0xef, 0xf4);
const QColor kOutsideFill(0xf4, 0xf5, 0xf7);
const QColor kSunTextColour(0x60, 0x60, 0x60);

constexpr const char* kWeekdayNames[] = {"日", "月", "火", "水", "木", "金", "土"};

// Where the parts of the page lie: the heading, the weekday row and the grid of weeks.
struct PageLayout {
  QRectF Heading;
  QRectF Weekdays;
  QRectF Grid;
  int Weeks;
  int FirstColumn;  // the column of day 1, Sunday = 0
  double CellWidth() const { return Grid.width() / 7.0; }
  double CellHeight() const { return Grid.height() / Weeks; }
};

PageLayout LayoutOf(const QRectF& area, const MonthCalendar& calendar, bool withHeading) {
  PageLayout layout;
  layout.FirstColumn = calendar.Days.empty() ? 0 : calendar.Days.front().Weekday - 1;
  const int days = static_cast<int>(calendar.Days.size());
  layout.Weeks = std::max(4, (layout.FirstColumn + days + 6) / 7);
  // The grid's lines are drawn one pixel wide on its edges: the right and bottom ones inside `area`.
  const QRectF inner = area.adjusted(0.0, 0.0, -1.0, -1.0);
  const double headingHeight = withHeading ? std::max(18.0, inner.height() * 0.07) : 0.0;
  const double weekdayHeight = std::max(14.0, inner.height() * 0.04);
  layout.Heading = QRectF(inner.left(), inner.top(), inner.width(), headingHeight);
  layout.Weekdays = QRectF(inner.left(), inner.top() + headingHeight, inner.width(), weekdayHeight);
  layout.Grid = QRectF(inner.left(), layout.Weekdays.bottom(), inner.width(),
                       std::max(1.0, inner.bottom() - layout.Weekdays.bottom()));
  return layout;
}

QRectF CellAt(const PageLayout& layout, int index) {
  const int row = index / 7;
  const int column = index % 7;
  return QRectF(layout.Grid.left() + column * layout.CellWidth(), layout.Grid.top() + row * layout.CellHeight(),
                layout.CellWidth(), layout.CellHeight());
}

QColor WeekdayColour(int column) {
  if (column == 0) return kSundayColour;
  if (column == 6) return kSaturdayColour;
  return kInkColour;
}

QFont PageFont(double pixels, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QString Trimmed(const std::string& text) { return QString::fromUtf8(text).trimmed(); }

QString MinuteText(int minute) { return QString::asprintf("%d:%02d", minute / 60, minute % 60); }

// Where a cell's texts go: from the padding on the left to the moon's disk while a line lies beside
// it, to the padding on the right below it; no line reaches below `limit`.
struct CellText {
  QRectF Cell;
  QRectF Disk;
  double Padding;
  double Limit;
  double Y;  // the top of the next line

  double WidthAt(double top, double height) const {
    const double right =
        top < Disk.bottom() && top + height > Disk.top() ? Disk.left() - Padding * 0.5 : Cell.right() - Padding;
    return right - Cell.left() - Padding;
  }

  bool Fits(const QFontMetricsF& metrics) const { return Y + metrics.height() <= Limit; }

  // One line where it fits whole in the room left; nothing otherwise.
  void WholeLine(QPainter& painter, const QFont& font, const QColor& colour, const QString& text) {
    const QFontMetricsF metrics(font);
    if (Fits(metrics) && metrics.horizontalAdvance(text) <= WidthAt(Y, metrics.height())) {
      Line(painter, font, colour, text);
    }
  }

  // One line, cut with an ellipsis where the cell is too narrow; nothing when there is no room left.
  void Line(QPainter& painter, const QFont& font, const QColor& colour, const QString& text) {
    const QFontMetricsF metrics(font);
    if (!Fits(metrics)) return;
    painter.setFont(font);
    painter.setPen(colour);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, WidthAt(Y, metrics.height()));
    painter.drawText(QPointF(Cell.left() + Padding, Y + metrics.ascent()), shown);
    Y += metrics.height();
  }

  // Short texts one after the other with a blank between, on as few lines as the width allows.
  void Flow(QPainter& painter, const QFont& font, const QColor& colour, const QStringList& texts) {
    const QFontMetricsF metrics(font);
    QString line;
    for (const QString& text : texts) {
      if (text.isEmpty()) continue;
      const QString longer = line.isEmpty() ? text : line + QLatin1Char(' ') + text;
      if (line.isEmpty() || metrics.horizontalAdvance(longer) <= WidthAt(Y, metrics.height())) {
        line = longer;
        continue;
      }
      Line(painter, font, colour, line);
      line = text;
    }
    if (!line.isEmpty()) Line(painter, font, colour, line);
  }

  // Short texts one after the other, on as few lines as the width allows, each whole or not at all: one
  // wider than a line is passed over, and none is drawn once there is no room for a line. A tag is
  // white type on a box of its colour.
  struct Token {
    QString Text;
    QColor Colour;
    bool Tag = false;
  };
  void Tokens(QPainter& painter, const QFont& font, const std::vector<Token>& tokens) {
    const QFontMetricsF metrics(font);
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const double tagPadding = metrics.height() * 0.15;
    double x = 0.0;  // how much of the current line is taken
    painter.setFont(font);
    for (const Token& token : tokens) {
      if (!Fits(metrics)) return;
      const double width = metrics.horizontalAdvance(token.Text) + (token.Tag ? 2 * tagPadding : 0.0);
      if (width > WidthAt(Y, metrics.height())) continue;
      if (x > 0.0 && x + gap + width > WidthAt(Y, metrics.height())) {
        Y += metrics.height();
        x = 0.0;
        if (!Fits(metrics)) return;
      }
      if (x > 0.0) x += gap;
      const double left = Cell.left() + Padding + x;
      if (token.Tag) {
        const QRectF box(left, Y + metrics.height() * 0.04, width, metrics.height() * 0.92);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(token.Colour);
        painter.drawRoundedRect(box, tagPadding, tagPadding);
        painter.restore();
        painter.setPen(Qt::white);
        painter.drawText(QPointF(left + tagPadding, Y + metrics.ascent()), token.Text);
      } else {
        painter.setPen(token.Colour);
        painter.drawText(QPointF(left, Y + metrics.ascent()), token.Text);
      }
      x += width;
    }
    if (x > 0.0) Y += metrics.height();
  }
};

// The colours of the 選日 a cell shows as tags (kRekichuMarks).
QColor TagColour(SennichiKind kind) {
  switch (kind) {
    case SennichiKind::IchiryuManbaibi: return {0x9a, 0x6f, 0x00};
    case SennichiKind::Tenshanichi: return {0xad, 0x14, 0x57};
    default: return {0x5f, 0x6b, 0x7a};  // 不成就日
  }
}

// The 暦注 of a cell: the marks as tags, then 十二直, 二十八宿 and 九星, then the other 選日 by their short
// names.
std::vector<CellText::Token> RekichuTokens(const DayRekichu& rekichu) {
  std::vector<CellText::Token> tokens;
  for (const SennichiKind mark : kRekichuMarks) {
    if (std::ranges::find(rekichu.Sennichi, mark) != rekichu.Sennichi.end()) {
      tokens.push_back({QtText(SennichiShortName(mark)), TagColour(mark), true});
    }
  }
  if (rekichu.Choku >= 0) tokens.push_back({QString::fromStdString(RekichuShortText(rekichu)), kSunTextColour});
  for (const SennichiKind kind : rekichu.Sennichi) {
    if (!IsRekichuMark(kind)) tokens.push_back({QtText(SennichiShortName(kind)), kSunTextColour});
  }
  return tokens;
}

QColor MarkColour(CalendarMark mark) {
  switch (mark) {
    case CalendarMark::Phase: return kPhaseColour;
    case CalendarMark::Holiday: return kSundayColour;
    case CalendarMark::Term: return kTermColour;
    case CalendarMark::Eclipse: return kEclipseColour;
    case CalendarMark::Sky: return kSkyEventColour;
  }
  return kTermColour;
}

void PaintCell(QPainter& painter, const QRectF& cell, const MonthCalendarDay& day, int column, double smallestText,
               bool withRekichu) {
  // About ten lines to a cell: the date, its notes, a holiday, the moon's age, events and the sun.
  const double unit = std::min(cell.height() / 10.0, cell.width() / 7.0);
  const double textSize = std::max(unit * 0.9, smallestText);
  const QFont number = PageFont(std::max(unit * 1.35, textSize * 1.35), true);
  const QFont small = PageFont(textSize);
  const QFont smallBold = PageFont(textSize, true);
  const QFont foot = PageFont(std::max(unit * 0.8, smallestText));
  const double padding = cell.width() * 0.05;

  // The date red on Sundays and holidays, blue on Saturdays.
  painter.setFont(number);
  painter.setPen(day.Holiday.empty() ? WeekdayColour(column) : kSundayColour);
  const QFontMetricsF numberMetrics(number);
  const double numberTop = cell.top() + padding * 0.6;
  painter.drawText(QPointF(cell.left() + padding, numberTop + numberMetrics.ascent()), QString::number(day.Day));

  const QRectF disk = MoonDiskRect(cell);
  PaintMoonDisk(painter, disk, day.Moon.LitFraction, day.Moon.Waxing);

  // Sunrise and sunset at the foot of the cell, in a smaller type: on one line where it is wide
  // enough, else on two.
  const QFontMetricsF footMetrics(foot);
  const QString rise = QStringLiteral("日出 ") + Trimmed(FormatHourMinute(day.SunRise));
  const QString set = QStringLiteral("日没 ") + Trimmed(FormatHourMinute(day.SunSet));
  const QString both = rise + QLatin1Char(' ') + set;
  const QStringList footLines =
      footMetrics.horizontalAdvance(both) <= cell.width() - 2 * padding ? QStringList{both} : QStringList{rise, set};
  const double footTop = cell.bottom() - padding * 0.4 - footLines.size() * footMetrics.height();
  CellText footText{cell, QRectF(), padding, cell.bottom(), footTop};
  for (const QString& line : footLines) footText.Line(painter, foot, kSunTextColour, line);

  // 六曜 beside the date where it fits between the date and the moon, else first under it; then the
  // lunisolar date, 日干支 and the moon's age, as many to a line as fit; then the date's holiday,
  // phases, terms and seasonal days down to the foot, as many as there is room for.
  CellText text{cell, disk, padding, footTop, numberTop + numberMetrics.height()};
  const QFontMetricsF smallMetrics(small);
  const QString rokuyo = QtText(day.Rokuyo);
  const double rokuyoLeft = cell.left() + padding + numberMetrics.horizontalAdvance(QString::number(day.Day)) +
                            smallMetrics.horizontalAdvance(QLatin1Char(' '));
  QStringList notes;
  if (!rokuyo.isEmpty() && rokuyoLeft + smallMetrics.horizontalAdvance(rokuyo) <= disk.left() - padding * 0.5) {
    painter.setFont(small);
    painter.setPen(kSunTextColour);
    painter.drawText(QPointF(rokuyoLeft, numberTop + numberMetrics.ascent()), rokuyo);
  } else {
    notes << rokuyo;
  }
  const QString age = day.MoonAge < 0.0f ? QStringLiteral("月齢 －")
                                         : QStringLiteral("月齢 ") + Trimmed(FormatFixed(day.MoonAge, 4, 1));
  notes << QString::fromStdString(LunarDateText(day.Lunar)) << QtText(day.DayStemBranch);
  text.Flow(painter, small, kSunTextColour, notes);
  for (const AlmanacEvent& event : day.Events) {
    if (KindOf(event.Kind).Mark == CalendarMark::Holiday) {
      text.Line(painter, small, MarkColour(CalendarMark::Holiday), QtText(event.Name));
    }
  }
  text.Line(painter, small, kInkColour, age);
  for (const AlmanacEvent& event : day.Events) {
    const CalendarMark mark = KindOf(event.Kind).Mark;
    if (mark == CalendarMark::Holiday || mark == CalendarMark::Sky) continue;
    const QString name = QtText(event.Name);
    // An eclipse shows its name alone: with its minute it is wider than a cell, and the almanac's list
    // gives the minute.
    const bool timed = event.Minute >= 0 && mark != CalendarMark::Eclipse;
    const QString line = timed ? name + QLatin1Char(' ') + MinuteText(event.Minute) : name;
    text.Line(painter, mark == CalendarMark::Phase ? smallBold : small, MarkColour(mark), line);
  }
  // The 暦注 in the room that is left.
  if (withRekichu) text.Tokens(painter, small, RekichuTokens(day.Rekichu));
  // The sky's events after them, in their short form, each where it fits whole: the almanac's list and the
  // day's details give them all.
  for (const AlmanacEvent& event : day.Events) {
    if (KindOf(event.Kind).Mark != CalendarMark::Sky) continue;
    text.WholeLine(painter, small, MarkColour(CalendarMark::Sky),
                   QString::fromStdString(AlmanacEventShortLabel(event)));
  }
}

}  // namespace

QRectF MonthCalendarCellRect(const QRectF& area, const MonthCalendar& calendar, int day, const QString& title) {
  const PageLayout layout = LayoutOf(area, calendar, !title.isEmpty());
  return CellAt(layout, layout.FirstColumn + day - 1);
}

QRectF MoonDiskRect(const QRectF& cell) {
  const double size = std::min(cell.width() * 0.34, cell.height() * 0.34);
  const double margin = cell.width() * 0.05;
  return QRectF(cell.right() - margin - size, cell.top() + margin, size, size);
}

void PaintMoonDisk(QPainter& painter, const QRectF& disk, double litFraction, bool waxing) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kMoonDarkColour);
  painter.drawEllipse(disk);

  // The terminator is half an ellipse with the disk's height, its half-width |1 - 2k| times the
  // radius for a lit fraction k: on the lit side of the centre for a crescent, on the other side for
  // a gibbous moon. Drawn for a waxing moon (lit on the right) and mirrored for a waning one.
  const double k = std::clamp(litFraction, 0.0, 1.0);
  const double bulge = 1.0 - 2.0 * k;
  const QPointF centre = disk.center();
  const double halfWidth = std::fabs(bulge) * disk.width() / 2.0;
  const QRectF terminator(centre.x() - halfWidth, disk.top(), 2.0 * halfWidth, disk.height());
  QPainterPath lit;
  lit.moveTo(centre.x(), disk.top());
  lit.arcTo(disk, 90.0, -180.0);  // the limb, through the right, down to the bottom
  if (bulge > 0.0) {
    lit.arcTo(terminator, -90.0, 180.0);  // back up through the right
  } else {
    lit.arcTo(terminator, 270.0, -180.0);  // back up through the left
  }
  lit.closeSubpath();
  if (!waxing) {
    QTransform mirror;
    mirror.translate(centre.x(), 0.0).scale(-1.0, 1.0).translate(-centre.x(), 0.0);
    lit = mirror.map(lit);
  }
  painter.setBrush(kMoonLitColour);
  painter.drawPath(lit);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kRuleColour, std::max(0.5, disk.width() / 40.0)));
  painter.drawEllipse(disk);
  painter.restore();
}

void PaintMonthCalendar(QPainter& painter, const QRectF& area, const MonthCalendar& calendar, const QString& title,
                        double smallestText, bool withRekichu) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(area, Qt::white);
  const PageLayout layout = LayoutOf(area, calendar, !title.isEmpty());

  if (!title.isEmpty()) {
    painter.setFont(PageFont(layout.Heading.height() * 0.5, true));
    painter.setPen(kInkColour);
    const QRectF heading = layout.Heading.adjusted(layout.CellWidth() * 0.05, 0, -layout.CellWidth() * 0.05, 0);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, title);
    // The year's 年干支 at the right end.
    if (!calendar.YearStemBranch.empty()) {
      painter.setFont(PageFont(layout.Heading.height() * 0.4));
      painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter,
                       QtText(calendar.YearStemBranch) + QStringLiteral("年"));
    }
  }

  painter.fillRect(layout.Weekdays, kWeekdaysFill);
  const QFont weekdayFont = PageFont(layout.Weekdays.height() * 0.6, true);
  painter.setFont(weekdayFont);
  for (int column = 0; column < 7; ++column) {
    const QRectF cell(layout.Grid.left() + column * layout.CellWidth(), layout.Weekdays.top(), layout.CellWidth(),
                      layout.Weekdays.height());
    painter.setPen(WeekdayColour(column));
    painter.drawText(cell, Qt::AlignCenter, QString::fromUtf8(kWeekdayNames[column]));
  }

  const int days = static_cast<int>(calendar.Days.size());
  for (int index = 0; index < layout.Weeks * 7; ++index) {
    const QRectF cell = CellAt(layout, index);
    const int day = index - layout.FirstColumn;
    if (day < 0 || day >= days) {
      painter.fillRect(cell, kOutsideFill);
      continue;
    }
    PaintCell(painter, cell, calendar.Days[static_cast<std::size_t>(day)], index % 7, smallestText, withRekichu);
  }

  painter.setPen(QPen(kRuleColour, 1.0));
  painter.setBrush(Qt::NoBrush);
  for (int column = 0; column <= 7; ++column) {
    const double x = layout.Grid.left() + column * layout.CellWidth();
    painter.drawLine(QPointF(x, layout.Weekdays.top()), QPointF(x, layout.Grid.bottom()));
  }
  painter.drawLine(layout.Weekdays.topLeft(), layout.Weekdays.topRight());
  for (int row = 0; row <= layout.Weeks; ++row) {
    const double y = layout.Grid.top() + row * layout.CellHeight();
    painter.drawLine(QPointF(layout.Grid.left(), y), QPointF(layout.Grid.right(), y));
  }
  painter.restore();
}

}  // namespace nuvelo
