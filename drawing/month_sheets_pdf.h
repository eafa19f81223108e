#pragma once

#include <string>
#include <vector>

#include "output/month_sheets.h"

namespace nuvelo {

// The sheets as the bytes of a PDF file: A4 landscape, one page per sheet, the fonts embedded, titled
// after the place and the months. It needs no window and starts an offscreen drawing session of its own
// where the program has none. Throws InputError when `sheets` is empty (a file of no pages), FileError when the PDF
// cannot be made or the place's name holds a character the sheet's font cannot draw (the message lists them).
std::string MonthSheetsPdf(const std::vector<MonthSheet>& sheets);

}  // namespace nuvelo
