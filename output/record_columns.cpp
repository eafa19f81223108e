#include "output/record_columns.h"

#include <cstdio>

#include "text/trim.h"
#include "text/value_format.h"

namespace nuvelo {

// clang-format off
constinit const std::array<RecordColumn, kGridColumnCount> RecordColumns = {{
  // id                            kind                     grid header    record     CSV             JSON key                 width value                            event time               text                     alignment                group field
  {Column::Date,                ColumnKind::Date,        "  年 月 日", "年 月 日", "年月日",       "date",                  66, nullptr,                          nullptr,                 nullptr,                 ColumnAlignment::Centre, 0,  false},
  {Column::Weekday,             ColumnKind::Weekday,     " 曜日",      "曜日",     "曜日",         "weekday",               36, nullptr,                          nullptr,                 &DayResult::WeekdayLabel, ColumnAlignment::Centre, 1,  false},
  {Column::SunRise,             ColumnKind::EventTime,   "　日出",     "日出",     "日出",         "sun.rise",              52, &DayResult::SunRise,              nullptr,                 nullptr,                 ColumnAlignment::Right,  2,  true},
  {Column::SunRiseAzimuth,      ColumnKind::Angle,       "　方位",     "方位",     "日出方位",     "sun.rise_azimuth",      52, &DayResult::SunRiseAzimuth,       &DayResult::SunRise,     nullptr,                 ColumnAlignment::Right,  2,  true},
  {Column::SunSet,              ColumnKind::EventTime,   "　日没",     "日没",     "日没",         "sun.set",               52, &DayResult::SunSet,               nullptr,                 nullptr,                 ColumnAlignment::Right,  3,  true},
  {Column::SunSetAzimuth,       ColumnKind::Angle,       "　方位",     "方位",     "日没方位",     "sun.set_azimuth",       52, &DayResult::SunSetAzimuth,        &DayResult::SunSet,      nullptr,                 ColumnAlignment::Right,  3,  true},
  {Column::Dawn,                ColumnKind::EventTime,   "　夜明",     "夜明",     "夜明",         "sun.dawn",              52, &DayResult::Dawn,                 nullptr,                 nullptr,                 ColumnAlignment::Right,  4,  true},
  {Column::DawnAzimuth,         ColumnKind::Angle,       "　方位",     "方位",     "夜明方位",     "sun.dawn_azimuth",      52, &DayResult::DawnAzimuth,          &DayResult::Dawn,        nullptr,                 ColumnAlignment::Right,  4,  true},
  {Column::Dusk,                ColumnKind::EventTime,   "　日暮",     "日暮",     "日暮",         "sun.dusk",              52, &DayResult::Dusk,                 nullptr,                 nullptr,                 ColumnAlignment::Right,  5,  true},
  {Column::DuskAzimuth,         ColumnKind::Angle,       "　方位",     "方位",     "日暮方位",     "sun.dusk_azimuth",      52, &DayResult::DuskAzimuth,          &DayResult::Dusk,        nullptr,                 ColumnAlignment::Right,  5,  true},
  {Column::SunTransit,          ColumnKind::SunTransit,  "　日南中",   "日南中",   "日南中",       "sun.transit",           60, &DayResult::SunTransit,           nullptr,                 nullptr,                 ColumnAlignment::Right,  6,  true},
  {Column::SunTransitAltitude,  ColumnKind::Angle,       "　高度",     "高度",     "日南中高度",   "sun.transit_altitude",  52, &DayResult::SunTransitAltitude,   &DayResult::SunTransit,  nullptr,                 ColumnAlignment::Right,  6,  true},
  {Column::MoonRise,            ColumnKind::EventTime,   "　月出",     "月出",     "月出",         "moon.rise",             52, &DayResult::MoonRise,             nullptr,                 nullptr,                 ColumnAlignment::Right,  7,  true},
  {Column::MoonRiseAzimuth,     ColumnKind::MoonAngle,   "　方位",     "方位",     "月出方位",     "moon.rise_azimuth",     52, &DayResult::MoonRiseAzimuth,      &DayResult::MoonRise,    nullptr,                 ColumnAlignment::Right,  7,  true},
  {Column::MoonSet,             ColumnKind::EventTime,   "　月没",     "月没",     "月没",         "moon.set",              52, &DayResult::MoonSet,              nullptr,                 nullptr,                 ColumnAlignment::Right,  8,  true},
  {Column::MoonSetAzimuth,      ColumnKind::MoonAngle,   "　方位",     "方位",     "月没方位",     "moon.set_azimuth",      52, &DayResult::MoonSetAzimuth,       &DayResult::MoonSet,     nullptr,                 ColumnAlignment::Right,  8,  true},
  {Column::MoonTransit,         ColumnKind::MoonTransit, "　月南中",   "月南中",   "月南中",       "moon.transit",          60, &DayResult::MoonTransit,          nullptr,                 nullptr,                 ColumnAlignment::Right,  9,  true},
  {Column::MoonTransitAltitude, ColumnKind::MoonAngle,   "　高度",     "高度",     "月南中高度",   "moon.transit_altitude", 52, &DayResult::MoonTransitAltitude,  &DayResult::MoonTransit, nullptr,                 ColumnAlignment::Right,  9,  true},
  {Column::MoonAge,             ColumnKind::MoonAge,     "　月齢",     "月齢",     "月齢",         "moon.age",              52, &DayResult::MoonAge,              nullptr,                 nullptr,                 ColumnAlignment::Right,  10, true},
  {Column::TideName,            ColumnKind::TideName,    "　潮汐",     "潮汐",     "潮汐",         "moon.tide",             52, nullptr,                          nullptr,                 &DayResult::TideName,    ColumnAlignment::Centre, 11, true},
  {Column::TermName,            ColumnKind::TermName,    "　24節気",   "24節気",   "24節気",       "term.name",             52, nullptr,                          nullptr,                 &DayResult::TermName,    ColumnAlignment::Centre, 12, false},
  {Column::TermTime,            ColumnKind::TermTime,    "　時刻",     "時刻",     "24節気時刻",   "term.time",             60, nullptr,                          nullptr,                 &DayResult::TermTimeText, ColumnAlignment::Right, 12, false},
}};
// clang-format on

namespace {

// The pieces a column's text is made of: a formatter of the value, the blanks in front of it, and for a
// moon angle the marker that stands in for it when its event does not fall in the date.
enum class Form { Date, Text, Minute, Tenth, Second, Fixed4_0, Fixed5_1, Fixed6_0, Fixed6_1, Fixed4_1 };

struct Format {
  Form Shape;
  std::string_view Lead = {};
  std::string_view Marker = {};
};

// The formats of a kind in the record, the grid and the result fields, each without and with decimals.
struct KindFormats {
  Format Record[2];
  Format Grid[2];
  Format Field[2];
};

// clang-format off
// Indexed by ColumnKind.
const KindFormats kKindFormats[] = {
  // Date
  {{{Form::Date}, {Form::Date}}, {{Form::Date}, {Form::Date}}, {{Form::Date}, {Form::Date}}},
  // Weekday
  {{{Form::Text}, {Form::Text}}, {{Form::Text}, {Form::Text}}, {{Form::Text}, {Form::Text}}},
  // EventTime
  {{{Form::Minute}, {Form::Tenth}}, {{Form::Minute, " "}, {Form::Tenth}}, {{Form::Minute}, {Form::Tenth}}},
  // SunTransit: the record always in seconds; the grid to the minute with two blanks, or in seconds with one
  {{{Form::Second}, {Form::Second}}, {{Form::Minute, "  "}, {Form::Second, " "}}, {{Form::Minute}, {Form::Second}}},
  // MoonTransit: as the sun's, but the grid gives tenths of a minute with decimals
  {{{Form::Second}, {Form::Second}}, {{Form::Minute, "  "}, {Form::Tenth, " "}}, {{Form::Minute}, {Form::Second}}},
  // Angle: a star marker where its event does not fall in the date, as a moon angle
  {{{Form::Fixed4_0, {}, " ***"}, {Form::Fixed5_1, {}, "***.*"}},
   {{Form::Fixed6_0, {}, "   ***"}, {Form::Fixed6_1, " ", "  ***.*"}},
   {{Form::Fixed4_0, {}, " ***"}, {Form::Fixed6_1, {}, "***.*"}}},
  // MoonAngle
  {{{Form::Fixed4_0, {}, " ***"}, {Form::Fixed5_1, {}, "***.*"}},
   {{Form::Fixed6_0, {}, "   ***"}, {Form::Fixed6_1, " ", "  ***.*"}},
   {{Form::Fixed4_0, {}, " ***"}, {Form::Fixed6_1, {}, "***.*"}}},
  // MoonAge
  {{{Form::Fixed4_1}, {Form::Fixed4_1}}, {{Form::Fixed4_1, "  "}, {Form::Fixed4_1, "  "}}, {{Form::Fixed4_1}, {Form::Fixed4_1}}},
  // TideName
  {{{Form::Text}, {Form::Text}}, {{Form::Text, "  "}, {Form::Text, "  "}}, {{Form::Text}, {Form::Text}}},
  // TermName
  {{{Form::Text}, {Form::Text}}, {{Form::Text, " "}, {Form::Text, " "}}, {{Form::Text}, {Form::Text}}},
  // TermTime
  {{{Form::Text}, {Form::Text}}, {{Form::Text}, {Form::Text}}, {{Form::Text}, {Form::Text}}},
};
// clang-format on

std::string DateText(const DayResult& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d/%.2d/%.2d", r.Year, r.Month, r.Day);
  return text;
}

std::string FormText(Form form, const RecordColumn& column, const DayResult& r) {
  const auto value = [&] { return static_cast<double>(r.*column.Value); };
  switch (form) {
    case Form::Date: return DateText(r);
    case Form::Text: return r.*column.Text;
    case Form::Minute: return FormatHourMinute(value());
    case Form::Tenth: return FormatHourMinuteTenth(value());
    case Form::Second: return FormatHourMinuteSecond(value());
    case Form::Fixed4_0: return FormatFixed(value(), 4, 0);
    case Form::Fixed5_1: return FormatFixed(value(), 5, 1);
    case Form::Fixed6_0: return FormatFixed(value(), 6, 0);
    case Form::Fixed6_1: return FormatFixed(value(), 6, 1);
    case Form::Fixed4_1: return FormatFixed(value(), 4, 1);
  }
  return {};
}

std::string FormattedText(const Format& format, const RecordColumn& column, const DayResult& r) {
  if (!format.Marker.empty() && IsMissingEvent(column, r)) return std::string(format.Marker);
  std::string text(format.Lead);
  text += FormText(format.Shape, column, r);
  return text;
}

bool IsTimeKind(ColumnKind kind) {
  return kind == ColumnKind::EventTime || kind == ColumnKind::SunTransit || kind == ColumnKind::MoonTransit;
}

std::string Unpadded(const std::string& text) { return std::string(Trim(text)); }

}  // namespace

bool IsMissingEvent(const RecordColumn& column, const DayResult& result) {
  if (column.EventTime != nullptr) return result.*column.EventTime < 0.0f;
  return IsTimeKind(column.Kind) && result.*column.Value < 0.0f;
}

bool IsEventColumn(const RecordColumn& column) {
  return column.Kind == ColumnKind::Angle || column.Kind == ColumnKind::MoonAngle || IsTimeKind(column.Kind);
}

std::string ColumnText(const RecordColumn& column, const DayResult& result, TextStyle style, bool decimals) {
  const KindFormats& formats = kKindFormats[static_cast<std::size_t>(column.Kind)];
  const std::size_t d = decimals ? 1 : 0;
  switch (style) {
    case TextStyle::Record: return FormattedText(formats.Record[d], column, result);
    case TextStyle::Grid: return FormattedText(formats.Grid[d], column, result);
    case TextStyle::Field: return column.HasField ? FormattedText(formats.Field[d], column, result) : std::string();
    case TextStyle::Plain:
      return IsMissingEvent(column, result) ? std::string()
                                            : Unpadded(FormattedText(formats.Record[d], column, result));
    case TextStyle::Csv:
      if (IsMissingEvent(column, result)) return {};
      if (decimals && IsTimeKind(column.Kind)) return Unpadded(FormatHourMinuteSecond(result.*column.Value));
      return Unpadded(FormattedText(formats.Record[d], column, result));
  }
  return {};
}

ColumnTexts ColumnTextsOf(const DayResult& result, TextStyle style, bool decimals) {
  ColumnTexts texts;
  for (std::size_t c = 0; c < texts.size(); ++c) texts[c] = ColumnText(RecordColumns[c], result, style, decimals);
  return texts;
}

DayResult WidestDay() {
  DayResult widest;
  widest.Year = 2000;
  widest.Month = 12;
  widest.Day = 28;
  widest.WeekdayLabel = "（水）";
  for (const RecordColumn& column : RecordColumns) {
    if (column.Value == nullptr) continue;
    if (IsTimeKind(column.Kind)) widest.*column.Value = 23.99f;
    if (column.Kind == ColumnKind::Angle || column.Kind == ColumnKind::MoonAngle) widest.*column.Value = 359.9f;
  }
  widest.MoonAge = 29.9f;
  widest.TideName = "大潮";
  widest.TermName = "大寒";
  widest.TermTimeText = "23:59:59";
  return widest;
}

}  // namespace nuvelo
