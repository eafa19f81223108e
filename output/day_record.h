#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/almanac_events.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "core/day_result.h"
#include "output/record_columns.h"

namespace nuvelo {

// The export file's header line: the record's 22 column names joined by commas, without a line end.
extern const std::string RecordHeader;

// The header row of the results grid and the widths of its columns in pixels.
extern const std::array<std::string_view, kGridColumnCount> GridHeaders;
extern const std::array<int, kGridColumnCount> GridColumnWidths;

using GridRowTexts = ColumnTexts;

// Appends the date's text record to `records`: the 22 fields joined by commas, ended by a single CR.
// With `decimals` times show tenths of a minute and angles tenths of a degree; transits always show
// seconds. The angle of a moon event without a time shows as a star marker.
void AppendRecord(const DayResult& result, bool decimals, std::string& records);

// The 22 grid cells of the date.
GridRowTexts GridRowOf(const DayResult& result, bool decimals);

// The grid cells of a date whose every cell takes its widest form, without decimals and with them:
// the texts the grid's columns are sized for.
std::array<GridRowTexts, 2> WidestGridRows();

// The texts of the result fields for the date, by column; empty for a column without a field.
ColumnTexts ResultFieldsOf(const DayResult& result, bool decimals);

// Whether the output step of the date just computed shows it in the result fields and the heading:
// in a day run, and on the last day of each month of a longer run.
bool ShowsResultFields(const RunState& run);

// The heading: the 8-byte place name followed by the date label, "東　京　 2024/05/31 （金）".
std::string HeadingText(std::string_view stationName, const DayResult& result);

// The solar-term field after a day run: the named day that begins on the date with its time,
// "夏至 (時刻：17:26:32)", or empty when the date has none.
std::string SolarTermFieldText(const DayResult& result);

// The tooltip of the solar-term field for the date `result`: what the field shows, and where the record
// or the calendar's precise engine has a named day (`precise`, PreciseTermOf of SolarTermLines) its precise minute,
// with its date where that is another one ("精密な計算では 雨水 2月19日 0:00。"), and kRecordTermTimeNote.
std::string SolarTermFieldToolTip(const DayResult& result, const std::optional<AlmanacEvent>& precise);

// The label beside the moon-age field: "( 6 時 )" for the moon-age hour 6.
std::string MoonAgeHourLabel(double moonAgeHour);

// Where the rows of a run come from, as their tooltip in the grid says: the place name and the place
// fields as typed, each given without the blanks around it, the moon-age hour and the decimals mode.
// "東　京（東経 141.3469°、北緯 43.0642°、標高 30 m）\n月齢算定時刻 6 時、小数点以下表示 あり"
std::string GridRowOrigin(std::string_view placeName, const PlaceTexts& typed, double moonAgeHour, bool decimals);

// The output step every run takes after each computed date: appends the date's record to RecordText.
// Callers that show the date (grid row, result fields) add that to their own output step.
void OutputDay(const DayResult& result, RunState& run);

}  // namespace nuvelo
