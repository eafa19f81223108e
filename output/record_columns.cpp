#include "output/record_columns.h"

#include <cmath>
#include <cstdio>

#include "output/day_details_text.h"
#include "text/trim.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

constexpr ColumnSet kRecord = ColumnSet::Record, kDetails = ColumnSet::Details;
constexpr ColumnAlignment Centre = ColumnAlignment::Centre, Right = ColumnAlignment::Right;

// Sentences that several columns' tooltips share.
constexpr std::string_view kTimeNote = "時刻は日本標準時（時:分）。その日に起こらないときは **:** です。";
constexpr std::string_view kAzimuthNote =
    "方位は真北を 0° として東回り（時計回り）に測った角度（度）：東 90°、南 180°、西 270°。";

// The values of the day's details' columns.
template <TimeSpan DayDetails::*Span>
double Begin(const DayResult&, const DayDetails& details) {
  return (details.*Span).Begin;
}
template <TimeSpan DayDetails::*Span>
double End(const DayResult&, const DayDetails& details) {
  return (details.*Span).End;
}
template <double DayDetails::*Value>
double Field(const DayResult&, const DayDetails& details) {
  return details.*Value;
}

// clang-format off
constexpr RecordColumn kColumns[] = {
  // The designed record. Each row: id, kind, set, grid header, record name, CSV name, JSON key, grid width,
  // value, event time, text, detail, alignment on the sheets, group, result field; then its tooltip.
  {Column::Date, ColumnKind::Date, kRecord, "  年 月 日", "年 月 日", "年月日", "date", 66, nullptr, nullptr, nullptr, nullptr, Centre, 0, false,
   {"年月日"}},
  {Column::Weekday, ColumnKind::Weekday, kRecord, " 曜日", "曜日", "曜日", "weekday", 36, nullptr, nullptr, &DayResult::WeekdayLabel, nullptr, Centre, 1, false,
   {"曜日"}},
  {Column::SunRise, ColumnKind::EventTime, kRecord, "　日出", "日出", "日出", "sun.rise", 52, &DayResult::SunRise, nullptr, nullptr, nullptr, Right, 2, true,
   {"日出：太陽の上端が見かけの地平線に接する時刻（大気差・眼高差を含む）。", kTimeNote}},
  {Column::SunRiseAzimuth, ColumnKind::Angle, kRecord, "　方位", "方位", "日出方位", "sun.rise_azimuth", 52, &DayResult::SunRiseAzimuth, &DayResult::SunRise, nullptr, nullptr, Right, 2, true,
   {"その時刻の太陽の方位。", kAzimuthNote}},
  {Column::SunSet, ColumnKind::EventTime, kRecord, "　日没", "日没", "日没", "sun.set", 52, &DayResult::SunSet, nullptr, nullptr, nullptr, Right, 3, true,
   {"日没：太陽の上端が見かけの地平線に沈む時刻（大気差・眼高差を含む）。", kTimeNote}},
  {Column::SunSetAzimuth, ColumnKind::Angle, kRecord, "　方位", "方位", "日没方位", "sun.set_azimuth", 52, &DayResult::SunSetAzimuth, &DayResult::SunSet, nullptr, nullptr, Right, 3, true,
   {"その時刻の太陽の方位。", kAzimuthNote}},
  {Column::Dawn, ColumnKind::EventTime, kRecord, "　夜明", "夜明", "夜明", "sun.dawn", 52, &DayResult::Dawn, nullptr, nullptr, nullptr, Right, 4, true,
   {"夜明：太陽の中心が地平線の下 7°21′40″ にある朝の時刻。", kTimeNote}},
  {Column::DawnAzimuth, ColumnKind::Angle, kRecord, "　方位", "方位", "夜明方位", "sun.dawn_azimuth", 52, &DayResult::DawnAzimuth, &DayResult::Dawn, nullptr, nullptr, Right, 4, true,
   {"その時刻の太陽の方位。", kAzimuthNote}},
  {Column::Dusk, ColumnKind::EventTime, kRecord, "　日暮", "日暮", "日暮", "sun.dusk", 52, &DayResult::Dusk, nullptr, nullptr, nullptr, Right, 5, true,
   {"日暮：太陽の中心が地平線の下 7°21′40″ にある夕方の時刻。", kTimeNote}},
  {Column::DuskAzimuth, ColumnKind::Angle, kRecord, "　方位", "方位", "日暮方位", "sun.dusk_azimuth", 52, &DayResult::DuskAzimuth, &DayResult::Dusk, nullptr, nullptr, Right, 5, true,
   {"その時刻の太陽の方位。", kAzimuthNote}},
  {Column::SunTransit, ColumnKind::SunTransit, kRecord, "　日南中", "日南中", "日南中", "sun.transit", 60, &DayResult::SunTransit, nullptr, nullptr, nullptr, Right, 6, true,
   {"南中：太陽が子午線を通過する時刻（日本標準時、時:分:秒）。"}},
  {Column::SunTransitAltitude, ColumnKind::Angle, kRecord, "　高度", "高度", "日南中高度", "sun.transit_altitude", 52, &DayResult::SunTransitAltitude, &DayResult::SunTransit, nullptr, nullptr, Right, 6, true,
   {"高度：南中のときの太陽の地平線からの角度（度、大気差を含む）。90° で天頂。"}},
  {Column::MoonRise, ColumnKind::EventTime, kRecord, "　月出", "月出", "月出", "moon.rise", 52, &DayResult::MoonRise, nullptr, nullptr, nullptr, Right, 7, true,
   {"月出：月の中心が見かけの地平線に昇る時刻。", kTimeNote}},
  {Column::MoonRiseAzimuth, ColumnKind::MoonAngle, kRecord, "　方位", "方位", "月出方位", "moon.rise_azimuth", 52, &DayResult::MoonRiseAzimuth, &DayResult::MoonRise, nullptr, nullptr, Right, 7, true,
   {"その時刻の月の方位。", kAzimuthNote, "月出・月没がない日は *** です。"}},
  {Column::MoonSet, ColumnKind::EventTime, kRecord, "　月没", "月没", "月没", "moon.set", 52, &DayResult::MoonSet, nullptr, nullptr, nullptr, Right, 8, true,
   {"月没：月の中心が見かけの地平線に沈む時刻。", kTimeNote}},
  {Column::MoonSetAzimuth, ColumnKind::MoonAngle, kRecord, "　方位", "方位", "月没方位", "moon.set_azimuth", 52, &DayResult::MoonSetAzimuth, &DayResult::MoonSet, nullptr, nullptr, Right, 8, true,
   {"その時刻の月の方位。", kAzimuthNote, "月出・月没がない日は *** です。"}},
  {Column::MoonTransit, ColumnKind::MoonTransit, kRecord, "　月南中", "月南中", "月南中", "moon.transit", 60, &DayResult::MoonTransit, nullptr, nullptr, nullptr, Right, 9, true,
   {"月南中：月が子午線を通過する時刻（日本標準時）。", "その日に南中しないときは **:** です。"}},
  {Column::MoonTransitAltitude, ColumnKind::MoonAngle, kRecord, "　高度", "高度", "月南中高度", "moon.transit_altitude", 52, &DayResult::MoonTransitAltitude, &DayResult::MoonTransit, nullptr, nullptr, Right, 9, true,
   {"高度：南中のときの月の地平線からの角度（度、大気差を含む）。90° で天頂。", "月が南中しない日は *** です。"}},
  {Column::MoonAge, ColumnKind::MoonAge, kRecord, "　月齢", "月齢", "月齢", "moon.age", 52, &DayResult::MoonAge, nullptr, nullptr, nullptr, Right, 10, true,
   {"月齢：直前の新月からの日数（月齢算定時刻の値）。"}},
  {Column::TideName, ColumnKind::TideName, kRecord, "　潮汐", "潮汐", "潮汐", "moon.tide", 52, nullptr, nullptr, &DayResult::TideName, nullptr, Centre, 11, true,
   {"潮汐：月齢から決まる潮の名前（大潮・中潮・小潮・長潮・若潮）。"}},
  {Column::TermName, ColumnKind::TermName, kRecord, "　24節気", "24節気", "24節気", "term.name", 52, nullptr, nullptr, &DayResult::TermName, nullptr, Centre, 12, false,
   {"その日に始まる二十四節気と雑節（土用・入梅・半夏）。"}},
  {Column::TermTime, ColumnKind::TermTime, kRecord, "　時刻", "時刻", "24節気時刻", "term.time", 60, nullptr, nullptr, &DayResult::TermTimeText, nullptr, Right, 12, false,
   {"二十四節気・雑節の時刻（日本標準時、時:分:秒）。", kRecordTermTimeNote}},
  // The day's details: a run computes them only for the files that show them.
  {.Id = Column::CivilBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "市民薄明始", .JsonKey = "twilight.civil.begin", .Detail = Begin<&DayDetails::Civil>},
  {.Id = Column::CivilEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "市民薄明終", .JsonKey = "twilight.civil.end", .Detail = End<&DayDetails::Civil>},
  {.Id = Column::NauticalBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "航海薄明始", .JsonKey = "twilight.nautical.begin", .Detail = Begin<&DayDetails::Nautical>},
  {.Id = Column::NauticalEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "航海薄明終", .JsonKey = "twilight.nautical.end", .Detail = End<&DayDetails::Nautical>},
  {.Id = Column::AstronomicalBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "天文薄明始", .JsonKey = "twilight.astronomical.begin", .Detail = Begin<&DayDetails::Astronomical>},
  {.Id = Column::AstronomicalEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "天文薄明終", .JsonKey = "twilight.astronomical.end", .Detail = End<&DayDetails::Astronomical>},
  {.Id = Column::GoldenMorningBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "朝ゴールデンアワー始", .JsonKey = "golden_hour.morning.begin", .Detail = Begin<&DayDetails::GoldenMorning>},
  {.Id = Column::GoldenMorningEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "朝ゴールデンアワー終", .JsonKey = "golden_hour.morning.end", .Detail = End<&DayDetails::GoldenMorning>},
  {.Id = Column::GoldenEveningBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "夕ゴールデンアワー始", .JsonKey = "golden_hour.evening.begin", .Detail = Begin<&DayDetails::GoldenEvening>},
  {.Id = Column::GoldenEveningEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "夕ゴールデンアワー終", .JsonKey = "golden_hour.evening.end", .Detail = End<&DayDetails::GoldenEvening>},
  {.Id = Column::BlueMorningBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "朝ブルーアワー始", .JsonKey = "blue_hour.morning.begin", .Detail = Begin<&DayDetails::BlueMorning>},
  {.Id = Column::BlueMorningEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "朝ブルーアワー終", .JsonKey = "blue_hour.morning.end", .Detail = End<&DayDetails::BlueMorning>},
  {.Id = Column::BlueEveningBegin, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "夕ブルーアワー始", .JsonKey = "blue_hour.evening.begin", .Detail = Begin<&DayDetails::BlueEvening>},
  {.Id = Column::BlueEveningEnd, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "夕ブルーアワー終", .JsonKey = "blue_hour.evening.end", .Detail = End<&DayDetails::BlueEvening>},
  {.Id = Column::DayLength, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "昼の長さ", .JsonKey = "day_length", .Detail = Field<&DayDetails::DayLengthHours>},
  {.Id = Column::DayLengthChange, .Kind = ColumnKind::DayLengthChange, .Set = kDetails, .CsvName = "昼の長さ前日差(秒)", .JsonKey = "day_length_change_seconds"},
  {.Id = Column::DarkHours, .Kind = ColumnKind::DarkHours, .Set = kDetails, .CsvName = "暗夜", .JsonKey = "dark_hours"},
  {.Id = Column::DarkHoursTotal, .Kind = ColumnKind::DetailTime, .Set = kDetails, .CsvName = "暗夜合計", .JsonKey = "dark_hours_total", .Detail = Field<&DayDetails::DarkHoursTotal>},
  {.Id = Column::MoonIllumination, .Kind = ColumnKind::Tenths, .Set = kDetails, .CsvName = "月輝面比(%)", .JsonKey = "moon.illumination", .Detail = Field<&DayDetails::MoonIlluminationAtAgeHour>},
  {.Id = Column::MoonIlluminationAtTransit, .Kind = ColumnKind::Tenths, .Set = kDetails, .CsvName = "月輝面比南中時(%)", .JsonKey = "moon.illumination_at_transit", .Detail = Field<&DayDetails::MoonIlluminationAtTransit>},
  {.Id = Column::MoonWaxing, .Kind = ColumnKind::Waxing, .Set = kDetails, .CsvName = "月の満ち欠け", .JsonKey = "moon.waxing"},
};
// clang-format on

// The table holds every Column once, in its order; the designed record is its first 22 rows and no
// other row belongs to it, so a new column cannot enter the export file, the grid or the sheets unseen.
static_assert(
    [] {
      int record = 0;
      for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const RecordColumn& column = kColumns[i];
        if (column.Id != static_cast<Column>(i)) return false;
        if (column.Set == ColumnSet::Record && ++record != static_cast<int>(i) + 1) return false;
        if (column.CsvName.empty() || column.JsonKey.empty()) return false;
      }
      return record == kGridColumnCount;
    }(),
    "ColumnTable: every Column in order, the designed record's 22 first");

}  // namespace

constinit const std::span<const RecordColumn> ColumnTable = kColumns;
constinit const std::span<const RecordColumn, kGridColumnCount> RecordColumns{kColumns, kGridColumnCount};
constinit const std::span<const RecordColumn> DetailColumns =
    std::span<const RecordColumn>(kColumns).subspan(kGridColumnCount);

std::string ToolTipOf(const RecordColumn& column) {
  std::string text;
  for (const std::string_view line : column.ToolTip) {
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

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
  if (column.Set != ColumnSet::Record) return {};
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

std::string DetailText(const RecordColumn& column, const DayResult& day, const DayDetails& details) {
  switch (column.Kind) {
    case ColumnKind::DetailTime: return DetailClockText(column.Detail(day, details));
    case ColumnKind::Tenths: {
      const double value = column.Detail(day, details);
      if (value < 0.0) return {};
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", std::round(value * 10.0) / 10.0);
      return text;
    }
    case ColumnKind::DayLengthChange:
      return details.DayLengthChangeSeconds ? std::to_string(std::llround(*details.DayLengthChangeSeconds)) : "";
    case ColumnKind::DarkHours: {
      std::string dark;
      const CalendarDate date{day.Year, day.Month, day.Day};
      for (const DarkInterval& interval : details.DarkHours) {
        if (!dark.empty()) dark += ' ';
        dark += DetailInstantText(date, interval.Begin) + "/" + DetailInstantText(date, interval.End);
      }
      return dark;
    }
    case ColumnKind::Waxing: return details.MoonWaxing ? "満ち" : "欠け";
    default: return {};  // a kind of the record
  }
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
