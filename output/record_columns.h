#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/day_result.h"

namespace nuvelo {

inline constexpr int kGridColumnCount = 22;

// The 22 columns of a date's record, in the order of the export file and the grid.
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
};

enum class ColumnAlignment { Centre, Right };

// One column of the record, and how every view of a run shows it: the grid, the result fields, the
// export file, the CSV file, JSON and the month sheets.
struct RecordColumn {
  Column Id;
  ColumnKind Kind;
  std::string_view GridHeader;  // "　日出"
  std::string_view RecordName;  // "日出", in the export file's header line and over the sheets' columns
  std::string_view CsvName;     // "日出方位": unique, each angle named with its event
  std::string_view JsonKey;     // "sun.rise_azimuth": the object path in a date's JSON object
  int GridWidth;                // pixels
  // The value shown: a time in hours or an angle in degrees, or a text; an angle also names the time
  // of its event, whose absence makes the angle a marker.
  float DayResult::*Value;
  float DayResult::*EventTime;
  std::string DayResult::*Text;
  ColumnAlignment Alignment;  // on the month sheets: names centred, digits lined up to the right
  int Group;                  // the sheets draw a rule between columns of different groups
  bool HasField;              // shown in a result field of the window
};

// The 22 columns in record order.
extern const std::array<RecordColumn, kGridColumnCount> RecordColumns;

inline const RecordColumn& ColumnOf(Column id) { return RecordColumns[static_cast<std::size_t>(id)]; }

// How a column's value is written:
// - Record: as the export file holds it, padded to its designed width, a star marker for no event;
// - Grid: as the results grid shows it, with the grid's leading blanks;
// - Field: as a result field shows it;
// - Plain: the record's value without its padding, empty where the record shows a star marker (the
//   month sheets);
// - Csv: Plain, except that with decimals every time is a time of day to the second ("6:50:24"), so
//   that spreadsheets read it as one.
enum class TextStyle { Record, Grid, Field, Plain, Csv };

// The text of `column` for the date `result` in `style`, with or without decimals (times to tenths of a
// minute and angles to tenths of a degree).
std::string ColumnText(const RecordColumn& column, const DayResult& result, TextStyle style, bool decimals);

// Whether the column shows "no event" for the date: an event time that is negative, or the angle of such
// an event.
bool IsMissingEvent(const RecordColumn& column, const DayResult& result);

// Whether an empty plain value of the column means an event outside the date.
bool IsEventColumn(const RecordColumn& column);

// The 22 texts of a date in one style.
using ColumnTexts = std::array<std::string, kGridColumnCount>;
ColumnTexts ColumnTextsOf(const DayResult& result, TextStyle style, bool decimals);

// A date whose every column takes its widest text: two-digit month and day, two-digit hours, three-digit
// angles, a two-digit moon age and a named day with its time.
DayResult WidestDay();

}  // namespace nuvelo
