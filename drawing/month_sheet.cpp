#include "drawing/month_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "drawing/colours.h"
#include "drawing/month_calendar_page.h"
#include "drawing/qt_text.h"

namespace nuvelo {

namespace {

// The sheet is laid out on an A4 landscape page in quarter points: fine enough that font sizes in whole
// units come within a quarter point of the size meant, and independent of the device's resolution.
constexpr double kPoint = 4.0;
constexpr double kSheetWidth = 842.0 * kPoint;
constexpr double kSheetHeight = 595.0 * kPoint;
constexpr double kMargin = 24.0 * kPoint;
// Between the table and the calendar.
constexpr double kGap = 12.0 * kPoint;
// The table takes what its columns need at 7.5 pt, and the calendar the rest, at least 240 pt. Where that
// is too narrow for the columns (values with tenths), the table's type is made smaller, down to 7 pt; then
// the columns closer and the calendar narrower, down to 180 pt; only then the type smaller still.
constexpr double kTablePoints = 7.5;
constexpr double kTableMinPoints = 7.0;
constexpr double kCalendarWidth = 240.0 * kPoint;
constexpr double kCalendarMinWidth = 180.0 * kPoint;
// The blank on either side of a cell's text, in parts of the type size, and the closer one.
constexpr double kCellPadding = 0.35;
constexpr double kTightCellPadding = 0.2;
// The calendar's cells are at most this many times as tall as they are wide: taller ones only add blank. A
// cell holds about ten lines of 6 pt type: the date, 六曜, the lunisolar date, 日干支, the moon's age, a
// holiday and two or three events, and sunrise and sunset.
constexpr double kCalendarCellAspect = 2.4;
// The calendar's smallest type: its cells are narrow, and a printed calendar is read at arm's length.
constexpr double kCalendarTextPoints = 6.0;
// The rows are spaced for the longest month, so that every page of a year has the same rows.
constexpr int kMonthRows = 31;

const QColor kFaintColour(0x80, 0x80, 0x80);
const QColor kSheetHeaderFill(0xdf, 0xe5, 0xee);
const QColor kShadedRowFill(0xf1, 0xf4, 0xf8);

// The widest value each column takes in the record's plain style, without decimals and with them.
std::array<QString, kGridColumnCount> WidestValues(bool decimals) {
  const ColumnTexts widest = ColumnTextsOf(WidestDay(), TextStyle::Plain, decimals);
  std::array<QString, kGridColumnCount> values;
  for (std::size_t c = 0; c < values.size(); ++c) values[c] = QString::fromStdString(widest[c]);
  return values;
}

QFont SheetFont(double points, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kPoint))));
  font.setBold(bold);
  // Measured widths then hold at every size the page is drawn at.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The column's name over the table: the record's.
QString Name(const RecordColumn& column) {
  return QString::fromUtf8(column.RecordName.data(), static_cast<qsizetype>(column.RecordName.size()));
}

// The colour of a date's date and weekday: red on Sundays and national holidays, blue on Saturdays.
QColor DateColour(const SheetRow& row) {
  const int weekday = row.Weekday;
  if (weekday == 1 || !row.Holiday.empty()) return kSundayColour;
  if (weekday == 7) return kSaturdayColour;
  return kInkColour;
}

struct TableLayout {
  double Points = kTablePoints;
  double Padding = kCellPadding * kTablePoints * kPoint;
  std::array<double, kGridColumnCount> Widths{};
  double Width = 0.0;
};

// The columns at `points` with `paddingShare` of the type size on either side of each text.
TableLayout TableLayoutAt(const MonthSheet& sheet, double points, double paddingShare) {
  TableLayout layout;
  layout.Points = points;
  layout.Padding = paddingShare * points * kPoint;
  const QFontMetricsF header(SheetFont(points, true));
  const QFontMetricsF body(SheetFont(points));
  const std::array<QString, kGridColumnCount> widest = WidestValues(sheet.Decimals);
  for (int column = 0; column < kGridColumnCount; ++column) {
    const std::size_t c = static_cast<std::size_t>(column);
    double width = std::max(header.horizontalAdvance(Name(RecordColumns[c])), body.horizontalAdvance(widest[c]));
    for (const SheetRow& row : sheet.Rows) width = std::max(width, body.horizontalAdvance(QtText(row.Values[c])));
    layout.Widths[c] = width + 2.0 * layout.Padding;
    layout.Width += layout.Widths[c];
  }
  return layout;
}

// The table at the type size and spacing whose columns leave the calendar its width beside them in `width`.
TableLayout FittedTableLayout(const MonthSheet& sheet, double width) {
  TableLayout layout = TableLayoutAt(sheet, kTablePoints, kCellPadding);
  const double preferred = width - kGap - kCalendarWidth;
  if (layout.Width <= preferred) return layout;
  layout = TableLayoutAt(sheet, std::max(kTableMinPoints, kTablePoints * preferred / layout.Width), kCellPadding);
  if (layout.Width <= preferred) return layout;
  const double limit = width - kGap - kCalendarMinWidth;
  layout = TableLayoutAt(sheet, kTableMinPoints, kTightCellPadding);
  if (layout.Width <= limit) return layout;
  layout = TableLayoutAt(sheet, kTableMinPoints * limit / layout.Width, kTightCellPadding);
  // A font's advances do not scale exactly with its size: take off evenly what is still too wide.
  const double excess = std::max(0.0, layout.Width - limit) / kGridColumnCount;
  for (double& column : layout.Widths) column -= excess;
  layout.Width = std::min(layout.Width, limit);
  return layout;
}

void DrawCell(QPainter& painter, const QRectF& cell, ColumnAlignment alignment, double padding, const QString& text) {
  const Qt::Alignment flags =
      Qt::AlignVCenter | (alignment == ColumnAlignment::Right ? Qt::AlignRight : Qt::AlignHCenter);
  painter.drawText(cell.adjusted(padding, 0.0, -padding, 0.0), flags, text);
}

// The title takes at most this share of the width between the margins; the place line the rest.
constexpr double kTitleShare = 0.6;

QFont TitleFont() { return SheetFont(15.0, true); }

// The title line: the place and the month in large type, then the place as typed and how the run was
// made. Returns the bottom of the line.
double PaintTitle(QPainter& painter, const MonthSheet& sheet) {
  const QFont titleFont = TitleFont();
  const QFont placeFont = SheetFont(8.5);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF placeMetrics(placeFont);
  const double baseline = kMargin + titleMetrics.ascent();

  painter.setPen(kInkColour);
  painter.setFont(titleFont);
  const QString title = SheetTitle(sheet);
  painter.drawText(QPointF(kMargin, baseline), title);

  // The year's 年干支 after the month, then the place line.
  const double placeLeft = kMargin + titleMetrics.horizontalAdvance(title) + 14.0 * kPoint;
  const double placeWidth = kSheetWidth - kMargin - placeLeft;
  QString placeLine = QtText(sheet.PlaceLine);
  const std::string_view stemBranch = sheet.Calendar.YearStemBranch;
  if (!stemBranch.empty()) {
    placeLine = QString::fromUtf8(stemBranch.data(), static_cast<qsizetype>(stemBranch.size())) +
                QStringLiteral("年　") + placeLine;
  }
  painter.setFont(placeFont);
  painter.drawText(QPointF(placeLeft, baseline), placeMetrics.elidedText(placeLine, Qt::ElideRight, placeWidth));

  const double bottom = kMargin + titleMetrics.height() + 2.0 * kPoint;
  painter.setPen(QPen(kRuleColour, 0.75 * kPoint));
  painter.drawLine(QPointF(kMargin, bottom), QPointF(kSheetWidth - kMargin, bottom));
  return bottom;
}

void PaintTable(QPainter& painter, const QRectF& area, const TableLayout& layout, const MonthSheet& sheet) {
  const QFont headerFont = SheetFont(layout.Points, true);
  const QFont bodyFont = SheetFont(layout.Points);
  const double padding = layout.Padding;
  const double headerHeight = layout.Points * 2.2 * kPoint;
  const int rows = std::max(kMonthRows, static_cast<int>(sheet.Rows.size()));
  // Rows as far apart as the page allows, up to a line and nine tenths of the full type size.
  const double rowHeight =
      std::clamp((area.height() - headerHeight) / rows, layout.Points * 1.35 * kPoint, kTablePoints * 1.9 * kPoint);
  const double bottom = area.top() + headerHeight + rowHeight * static_cast<double>(sheet.Rows.size());

  std::array<double, kGridColumnCount + 1> x{};
  x[0] = area.left();
  for (int column = 0; column < kGridColumnCount; ++column) {
    x[static_cast<std::size_t>(column) + 1] =
        x[static_cast<std::size_t>(column)] + layout.Widths[static_cast<std::size_t>(column)];
  }

  const QRectF header(area.left(), area.top(), layout.Width, headerHeight);
  painter.fillRect(header, kSheetHeaderFill);
  painter.setFont(headerFont);
  painter.setPen(kInkColour);
  for (int column = 0; column < kGridColumnCount; ++column) {
    const std::size_t c = static_cast<std::size_t>(column);
    const QRectF cell(x[c], header.top(), layout.Widths[c], headerHeight);
    painter.drawText(cell, Qt::AlignCenter, Name(RecordColumns[c]));
  }

  painter.setFont(bodyFont);
  for (std::size_t r = 0; r < sheet.Rows.size(); ++r) {
    const SheetRow& row = sheet.Rows[r];
    const double top = header.bottom() + rowHeight * static_cast<double>(r);
    if (r % 2 == 1) painter.fillRect(QRectF(area.left(), top, layout.Width, rowHeight), kShadedRowFill);
    for (std::size_t c = 0; c < RecordColumns.size(); ++c) {
      const RecordColumn& column = RecordColumns[c];
      const QRectF cell(x[c], top, layout.Widths[c], rowHeight);
      if (row.Values[c].empty()) {
        if (!IsEventColumn(column)) continue;
        painter.setPen(kFaintColour);
        DrawCell(painter, cell, ColumnAlignment::Centre, padding, QStringLiteral("－"));
        continue;
      }
      QColor colour = kInkColour;
      if (column.Kind == ColumnKind::Date || column.Kind == ColumnKind::Weekday) colour = DateColour(row);
      if (column.Kind == ColumnKind::TermName || column.Kind == ColumnKind::TermTime) colour = kTermColour;
      painter.setPen(colour);
      DrawCell(painter, cell, column.Alignment, padding, QtText(row.Values[c]));
    }
  }

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kRuleColour, 0.4 * kPoint));
  // A rule after the last column of each group.
  for (std::size_t c = 0; c + 1 < RecordColumns.size(); ++c) {
    if (RecordColumns[c].Group == RecordColumns[c + 1].Group) continue;
    painter.drawLine(QPointF(x[c + 1], area.top()), QPointF(x[c + 1], bottom));
  }
  painter.drawLine(QPointF(area.left(), header.bottom()), QPointF(area.left() + layout.Width, header.bottom()));
  painter.setPen(QPen(kRuleColour, 0.75 * kPoint));
  painter.drawRect(QRectF(area.left(), area.top(), layout.Width, bottom - area.top()));
}

// What a reader of the printed page needs to know about its values, under the calendar.
void PaintNotes(QPainter& painter, const QRectF& area) {
  // clang-format off
  static const char* const kNotes[] = {
      "時刻は日本標準時。方位は北を 0° として東回り、高度は度。",
      "夜明・日暮：太陽の中心が地平線の下 7°21′40″ にある時刻。",
      "－：その日のうち（0 時から 24 時まで）に起こらない月の現象。",
      "赤の日付は日曜日と国民の祝日・休日。",
      "月齢は月齢算定時刻の値。暦には六曜、旧暦、日干支、月の形と月齢、祝日、朔・上弦・望・下弦、節気と雑節、"
      "日出・日没。",
      "表の 24節気は本表の計算（書出ファイルと同じ、秒まで）。暦の朔・望・節気・雑節は精密な暦計算の時刻を"
      "分に丸めたもの。両者は数分違い、まれに日付が変わることがある。",
  };
  // clang-format on
  const QFont font = SheetFont(6.5);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(kFaintColour);
  double y = area.top();
  for (const char* note : kNotes) {
    // A note wider than the area wraps at a character boundary onto as many lines as it needs.
    const QRectF bounds = metrics.boundingRect(QRectF(area.left(), y, area.width(), area.height()),
                                               Qt::TextWrapAnywhere, QString::fromUtf8(note));
    if (bounds.bottom() > area.bottom()) break;
    painter.drawText(QRectF(area.left(), y, area.width(), bounds.height()), Qt::TextWrapAnywhere,
                     QString::fromUtf8(note));
    y += bounds.height() + 1.0 * kPoint;
  }
}

}  // namespace

QString SheetTitle(const MonthSheet& sheet) {
  // The middle goes, so that the start of the name and the month stay.
  return QFontMetricsF(TitleFont())
      .elidedText(QtText(sheet.Title), Qt::ElideMiddle, (kSheetWidth - 2.0 * kMargin) * kTitleShare);
}

std::u32string CharactersWithoutGlyphs(const MonthSheet& sheet) {
  const QFontMetricsF metrics(SheetFont(kTablePoints));
  std::u32string missing;
  for (const std::string* text : {&sheet.Title, &sheet.PlaceLine}) {
    for (const char32_t c : QtText(*text).toStdU32String()) {
      if (!metrics.inFontUcs4(c) && missing.find(c) == std::u32string::npos) missing += c;
    }
  }
  return missing;
}

void PaintMonthSheet(QPainter& painter, const QRectF& page, const MonthSheet& sheet) {
  painter.save();
  painter.fillRect(page, Qt::white);
  const double scale = std::min(page.width() / kSheetWidth, page.height() / kSheetHeight);
  painter.translate(page.left() + (page.width() - kSheetWidth * scale) / 2.0,
                    page.top() + (page.height() - kSheetHeight * scale) / 2.0);
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  const double titleBottom = PaintTitle(painter, sheet);
  const QRectF body(QPointF(kMargin, titleBottom + 8.0 * kPoint),
                    QPointF(kSheetWidth - kMargin, kSheetHeight - kMargin));

  const TableLayout table = FittedTableLayout(sheet, body.width());
  PaintTable(painter, QRectF(body.left(), body.top(), table.Width, body.height()), table, sheet);

  // The calendar takes the rest of the width, and the height its weeks need at the cells' greatest
  // aspect; the notes go under it.
  const double calendarLeft = body.left() + table.Width + kGap;
  const double calendarWidth = body.right() - calendarLeft;
  const int firstColumn = sheet.Calendar.Days.empty() ? 0 : sheet.Calendar.Days.front().Weekday - 1;
  const int weeks = std::max(4, (firstColumn + static_cast<int>(sheet.Calendar.Days.size()) + 6) / 7);
  const double notesHeight = 80.0 * kPoint;
  // The weekday row takes about a twenty-fifth of the calendar's height.
  const double calendarHeight =
      std::min(body.height() - notesHeight, weeks * calendarWidth / 7.0 * kCalendarCellAspect / 0.96);
  const QRectF calendar(calendarLeft, body.top(), calendarWidth, calendarHeight);
  PaintMonthCalendar(painter, calendar, sheet.Calendar, QString(), kCalendarTextPoints * kPoint);
  PaintNotes(painter, QRectF(QPointF(calendarLeft, calendar.bottom() + 8.0 * kPoint), body.bottomRight()));
  painter.restore();
}

bool PaintMonthSheets(QPagedPaintDevice& device, const std::vector<MonthSheet>& sheets) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF page(0.0, 0.0, device.width(), device.height());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    PaintMonthSheet(painter, page, sheets[i]);
  }
  // Ending the painter finishes the document: a printer or a file that fails now has failed the pages.
  return painter.end();
}

}  // namespace nuvelo
