#pragma once

#include <array>
#include <string>
#include <string_view>

#include "almanac/period_runs.h"
#include "core/day_result.h"

namespace nuvelo {

inline constexpr int kGridColumnCount = 22;

// The export file's header line: the 22 column names, without a line end.
inline constexpr std::string_view RecordHeader =
    "年 月 日,曜日,日出,方位,日没,方位,夜明,方位,日暮,方位,日南中,高度,月出,方位,月没,方位,月南中,高度,月齢,潮汐,24節気,時刻";

// The header row of the results grid and the widths of its columns in pixels.
extern const std::array<std::string_view, kGridColumnCount> GridHeaders;
extern const std::array<int, kGridColumnCount> GridColumnWidths;

using GridRowTexts = std::array<std::string, kGridColumnCount>;

// The texts of the result fields of one date, named after the fields that show them.
struct ResultFieldTexts {
  std::string Memo7;   // sunrise time
  std::string Memo8;   // sunrise azimuth
  std::string Memo9;   // sunset time
  std::string Memo10;  // sunset azimuth
  std::string Memo11;  // dawn time
  std::string Memo12;  // dawn azimuth
  std::string Memo13;  // dusk time
  std::string Memo14;  // dusk azimuth
  std::string Memo15;  // sun transit time
  std::string Memo16;  // sun transit altitude
  std::string Memo17;  // moonrise time
  std::string Memo18;  // moonrise azimuth
  std::string Memo19;  // moonset time
  std::string Memo20;  // moonset azimuth
  std::string Memo21;  // moon transit time
  std::string Memo22;  // moon transit altitude
  std::string Memo23;  // moon age
  std::string Memo28;  // tide name
};

// Appends the date's text record to `records`: the 22 fields joined by commas, ended by a single CR.
// With `decimals` times show tenths of a minute and angles tenths of a degree; transits always show
// seconds. The angle of a moon event without a time shows as a star marker.
void AppendRecord(const DayResult& result, bool decimals, std::string& records);

// The 22 grid cells of the date.
GridRowTexts GridRowOf(const DayResult& result, bool decimals);

// The texts of the result fields for the date.
ResultFieldTexts ResultFieldsOf(const DayResult& result, bool decimals);

// The output step every run takes after each computed date: appends the date's record to RecordText.
// Callers that show the date (grid row, result fields) add that to their own output step.
void OutputDay(const DayResult& result, RunState& run);

}  // namespace nuvelo
