#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "almanac/month_calendar.h"

class QPainter;

namespace nuvelo {

// The colours of the moon's picture: the lit part, and the dark part drawn dim so that it still shows
// against the cell.
inline const QColor kMoonLitColour(0xff, 0xe0, 0x6a);
inline const QColor kMoonDarkColour(0x5c, 0x66, 0x78);

// Draws the month calendar into `area`: a heading `title` with the year's 年干支 at its right end (no
// heading when `title` is empty), the weekday names 日 to 土 and one cell a date in seven columns, each
// with the day number (red on Sundays and national holidays, blue on Saturdays), 六曜, the lunisolar
// date (LunarDateText), 日干支, a picture of the moon's lit part, the holiday's name in red, the moon's
// age, the phase with its time on a phase date, the solar terms with their time and the seasonal days
// of the date, sunrise and sunset, and with `withRekichu` the 暦注 in the room the others leave: the
// marks (一粒万倍日, 天赦日, 不成就日) as coloured tags, then "建 角 一白" (RekichuShortText) and the
// other 選日 by their short names, each whole or not at all. The type follows the cells' size, and is
// never smaller than `smallestText` in the painter's units (a printed sheet's 6 pt); a cell's lines that
// find no room above its foot are left out. The one routine for the screen, a PDF page and the printer:
// Qt Gui only, colours and fonts of its own.
void PaintMonthCalendar(QPainter& painter, const QRectF& area, const MonthCalendar& calendar, const QString& title = {},
                        double smallestText = 0.0, bool withRekichu = true);

// The cell of `day` (1 to the last day of the month) in the calendar drawn into `area` with `title`.
QRectF MonthCalendarCellRect(const QRectF& area, const MonthCalendar& calendar, int day, const QString& title = {});

// The square in which a cell's moon is drawn.
QRectF MoonDiskRect(const QRectF& cell);

// The moon as seen from Japan with the moon high in the south: the lit part on the right while it
// waxes, on the left while it wanes, bounded by the limb and the terminator, a half ellipse; the rest
// of the disk dim.
void PaintMoonDisk(QPainter& painter, const QRectF& disk, double litFraction, bool waxing);

}  // namespace nuvelo
