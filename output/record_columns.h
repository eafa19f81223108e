#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "almanac/day_details.h"
#include "core/day_result.h"

namespace nuvelo {

// The designed record's columns: the export file's, the grid's and the month sheets'.
inline constexpr int kGridColumnCount = 22;

// Every column, in the order of the table: the designed record's 22 in the order of the export file and
// the grid, then the day's details in the order of their CSV columns.
enum class Column {
  Date,
  Weekday,
  SunRise,
  SunRiseAzimuth,
  SunSet,
  SunSetAzimuth,
  Dawn,
  DawnAzimuth,
  Dusk,
  DuskAzimuth,
  SunTransit,
  SunTransitAltitude,
  MoonRise,
  MoonRiseAzimuth,
  MoonSet,
  MoonSetAzimuth,
  MoonTransit,
  MoonTransitAltitude,
  MoonAge,
  TideName,
  TermName,
  TermTime,
  CivilBegin,
  CivilEnd,
  NauticalBegin,
  NauticalEnd,
  AstronomicalBegin,
  AstronomicalEnd,
  GoldenMorningBegin,
  GoldenMorningEnd,
  GoldenEveningBegin,
  GoldenEveningEnd,
  BlueMorningBegin,
  BlueMorningEnd,
  BlueEveningBegin,
  BlueEveningEnd,
  DayLength,
  DayLengthChange,
  DarkHours,
  DarkHoursTotal,
  MoonIllumination,
  MoonIlluminationAtTransit,
  MoonWaxing,
};

// What kind of value a column shows; the kind decides the column's text in every style.
enum class ColumnKind {
  Date,         // "2024/05/01"
  Weekday,      // "（水）"
  EventTime,    // sunrise, sunset, dawn, dusk, moonrise, moonset: minutes, or tenths of a minute
  SunTransit,   // seconds in the record; the grid shows them only with decimals
  MoonTransit,  // seconds in the record; the grid shows tenths of a minute with decimals
  Angle,        // an azimuth or an altitude of the sun: a star marker when its event does not fall in the date
                // (only a run that goes on where the sun does not rise or set has such a date)
  MoonAngle,    // an azimuth or altitude of the moon: a star marker when its event does not fall in the date
  MoonAge,
  TideName,
  TermName,
  TermTime,  // the term's time as computed, "17:26:32"
  // The kinds of the day's details.
  DetailTime,       // an instant of the date or a length of time, "05:12:09"; none below 0
  Tenths,           // a number to a tenth, a percentage; none below 0
  DayLengthChange,  // DayLengthChangeSeconds: whole seconds with their sign; none where it is empty
  DarkHours,        // DarkHours: the intervals of the night
  Waxing,           // MoonWaxing: 満ち or 欠け
};

enum class ColumnAlignment { Centre, Right };

// Which views show a column.
enum class ColumnSet {
  // The designed record: the export file's header line and records, the grid, the result fields, the
  // month sheets, CSV and JSON. These are the 22 designed columns and no other.
  Record,
  // The day's details: the CSV file with its details' columns, and JSON.
  Details,
};

// One column, and how every view of a run shows it: the grid, the result fields, the export file, the
// CSV file, JSON and the month sheets. A new column is a row of ColumnTable (and its value); a column of
// the day's details reaches CSV and JSON, never the designed record.
struct RecordColumn {
  Column Id;
  ColumnKind Kind;
  ColumnSet Set;
  std::string_view GridHeader = {};  // "　日出"
  std::string_view RecordName = {};  // "日出", in the export file's header line and over the sheets' columns
  std::string_view CsvName;          // "日出方位": unique, each angle named with its event
  std::string_view JsonKey;          // "sun.rise_azimuth": the object path in a date's JSON object
  int GridWidth = 0;                 // pixels
  // The value of a column of the record: a time in hours or an angle in degrees, or a text; an angle
  // also names the time of its event, whose absence makes the angle a marker.
  float DayResult::*Value = nullptr;
  float DayResult::*EventTime = nullptr;
  std::string DayResult::*Text = nullptr;
  // The value of a column of the day's details, where its kind does not read a field of its own.
  double (*Detail)(const DayResult& day, const DayDetails& details) = nullptr;
  ColumnAlignment Alignment = ColumnAlignment::Right;  // on the month sheets: names centred, digits to the right
  int Group = 0;                                       // the sheets draw a rule between columns of different groups
  bool HasField = false;                               // shown in a result field of the window
  // What the column means, for the tooltip of the grid's header and of the result field: lines joined
  // by line ends (ToolTipOf).
  std::array<std::string_view, 3> ToolTip = {};
};

// Why the record's time of a named day (the grid, the result fields, the export file) and the calendar's
// precise minute (the month calendar, the almanac's list, the files' "time") differ: one sentence.
inline constexpr std::string_view kRecordTermTimeNote =
    "この時刻は一覧表・書き出しファイルと同じ簡略な太陽の式で求めたもので、月間カレンダーや暦の一覧の精密な"
    "計算とは数分違うことがあります。";

// Every column, in the order of Column.
extern const std::span<const RecordColumn> ColumnTable;
// The designed record's 22 columns in record order: the first of ColumnTable.
extern const std::span<const RecordColumn, kGridColumnCount> RecordColumns;
// The day's details' columns, in the order of their CSV columns: the rest of ColumnTable.
extern const std::span<const RecordColumn> DetailColumns;

inline const RecordColumn& ColumnOf(Column id) { return ColumnTable[static_cast<std::size_t>(id)]; }

// The column's tooltip: its lines joined by line ends.
std::string ToolTipOf(const RecordColumn& column);

// How a column's value is written:
// - Record: as the export file holds it, padded to its designed width, a star marker for no event;
// - Grid: as the results grid shows it, with the grid's leading blanks;
// - Field: as a result field shows it;
// - Plain: the record's value without its padding, empty where the record shows a star marker (the
//   month sheets);
// - Csv: Plain, except that with decimals every time is a time of day to the second ("6:50:24"), so
//   that spreadsheets read it as one.
enum class TextStyle { Record, Grid, Field, Plain, Csv };

// The text of `column` of the record for the date `result` in `style`, with or without decimals (times
// to tenths of a minute and angles to tenths of a degree); empty for a column of the day's details.
std::string ColumnText(const RecordColumn& column, const DayResult& result, TextStyle style, bool decimals);

// Whether the column shows "no event" for the date: an event time that is negative, or the angle of such
// an event.
bool IsMissingEvent(const RecordColumn& column, const DayResult& result);

// Whether an empty plain value of the column means an event outside the date.
bool IsEventColumn(const RecordColumn& column);

// The CSV text of a column of the day's details for the date `day` with its `details`: times
// "HH:MM:SS" JST, empty where the event does not fall in the date; lengths of time "HH:MM:SS"; the day
// length's change a whole number of seconds with its sign; the dark hours as ISO 8601 intervals
// "YYYY-MM-DDTHH:MM:SS/YYYY-MM-DDTHH:MM:SS" separated by blanks; numbers to 0.1; "満ち" or "欠け".
std::string DetailText(const RecordColumn& column, const DayResult& day, const DayDetails& details);

// The 22 texts of a date in one style.
using ColumnTexts = std::array<std::string, kGridColumnCount>;
ColumnTexts ColumnTextsOf(const DayResult& result, TextStyle style, bool decimals);

// A date whose every column takes its widest text: two-digit month and day, two-digit hours, three-digit
// angles, a two-digit moon age and a named day with its time.
DayResult WidestDay();

}  // namespace nuvelo
