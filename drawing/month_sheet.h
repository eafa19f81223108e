#pragma once

#include <QRectF>
#include <QString>

#include <string>

#include <vector>

#include "output/month_sheets.h"

class QPagedPaintDevice;
class QPainter;

namespace nuvelo {

// Draws one month sheet into `page`, the whole sheet of paper in the painter's coordinates: a white page
// with margins of its own, the title line (place, month, the place as typed, the moon-age hour and the
// decimals mode), the month's rows under the record's 22 column names (Sundays red and Saturdays blue in
// the date and weekday columns, every other row shaded, a dash where an event does not fall within the
// date), and the month calendar of the moon's phases on the right with a few notes under it. The sheet is
// laid out for A4 landscape and scaled to fit `page` whole, centred, keeping its proportions. The one
// routine for PDF pages, the printer and a preview.
void PaintMonthSheet(QPainter& painter, const QRectF& page, const MonthSheet& sheet);

// The title line's title as the sheet shows it: Title, with its middle left out ("…") where it is wider
// than the share of the line the title may take, so that the place line keeps its room.
QString SheetTitle(const MonthSheet& sheet);

// The characters of the sheet's title and place line that neither the sheet's font nor a font Qt falls
// back to has a glyph for, each once, in the order they come; empty when all can be drawn.
std::u32string CharactersWithoutGlyphs(const MonthSheet& sheet);

// Draws the sheets on `device`, one page each, a new page between them, each into the device's paint
// area (for a printer that is not set to full page, the paper within the printer's margins). The caller
// sets the page size and orientation: A4 landscape fits the sheet. Returns false when painting on the
// device cannot begin (a printer that cannot be opened), a new page cannot be started, or the document
// cannot be finished (the painter's end fails).
bool PaintMonthSheets(QPagedPaintDevice& device, const std::vector<MonthSheet>& sheets);

}  // namespace nuvelo
