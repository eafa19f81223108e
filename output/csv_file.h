#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/day_details.h"
#include "almanac/run_description.h"
#include "core/day_result.h"

namespace nuvelo {

// The header row of the CSV file: the 22 values of a record under names of their own (each angle named
// with its event), then the place name, the world geodetic longitude and latitude, the elevation and
// the moon-age hour of the run.
extern const std::string CsvHeader;

// The names of the day's details' columns, which follow the run's place and moon-age hour when asked
// for: the begin and end of the civil, nautical and astronomical twilights and of the morning's and the
// evening's golden and blue hours, the day length and its change from the previous date in seconds, the
// dark hours and their total, the moon's lit fraction at the moon-age hour and at transit, and whether
// it waxes.
extern const std::string CsvDetailsHeader;

// The run's dates as a CSV file for spreadsheets (RFC 4180: fields separated by commas, rows ended by
// CR LF, a field quoted only when it holds a comma, a quote, CR or LF, a quote doubled inside quotes),
// UTF-8, one header row and one row per date of `days`. A row holds the record's 22 values in the Csv
// style of the record's columns (an empty cell for no event; with decimals every time to the second),
// then the run's place and moon-age hour. With `byteOrderMark` the file begins with the UTF-8 byte-order
// mark that some spreadsheet programs need to read UTF-8.
// With `details` (one per date of `days`, in the same order) the columns of CsvDetailsHeader follow:
// times "HH:MM:SS" JST, empty where the event does not fall in the date; the day length and the dark
// hours' total "HH:MM:SS"; the change a whole number of seconds with its sign; the dark hours as ISO 8601
// intervals "YYYY-MM-DDTHH:MM:SS/YYYY-MM-DDTHH:MM:SS" separated by blanks; percentages to 0.1; "満ち" or
// "欠け".
std::string CsvText(const std::vector<DayResult>& days, const RunDescription& run, bool byteOrderMark,
                    const std::vector<DayDetails>& details = {});

// One CSV field, quoted where RFC 4180 requires it.
std::string CsvField(std::string_view value);

}  // namespace nuvelo
