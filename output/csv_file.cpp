#include "output/csv_file.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/places.h"
#include "calendar/solar_terms.h"
#include "output/day_details_text.h"
#include "output/record_columns.h"
#include "text/trim.h"

namespace nuvelo {

const std::string CsvHeader = [] {
  std::string header;
  for (const RecordColumn& column : RecordColumns) {
    header += column.CsvName;
    header += ',';
  }
  return header + "地名,東経(度),北緯(度),標高(m),月齢算定時刻(時)";
}();

const std::string CsvDetailsHeader =
    "市民薄明始,市民薄明終,航海薄明始,航海薄明終,天文薄明始,天文薄明終,"
    "朝ゴールデンアワー始,朝ゴールデンアワー終,夕ゴールデンアワー始,夕ゴールデンアワー終,"
    "朝ブルーアワー始,朝ブルーアワー終,夕ブルーアワー始,夕ブルーアワー終,"
    "昼の長さ,昼の長さ前日差(秒),暗夜,暗夜合計,月輝面比(%),月輝面比南中時(%),月の満ち欠け";

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void AppendRow(const std::vector<std::string_view>& fields, std::string& text) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    text += CsvField(fields[i]);
  }
  text += kLineEnd;
}

std::string PercentText(double percent) {
  if (percent < 0.0) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", std::round(percent * 10.0) / 10.0);
  return text;
}

std::vector<std::string> DetailFields(const DayResult& day, const DayDetails& details) {
  std::vector<std::string> fields;
  for (const TimeSpan& span : {details.Civil, details.Nautical, details.Astronomical, details.GoldenMorning,
                               details.GoldenEvening, details.BlueMorning, details.BlueEvening}) {
    fields.push_back(DetailClockText(span.Begin));
    fields.push_back(DetailClockText(span.End));
  }
  fields.push_back(DetailDurationText(details.DayLengthHours));
  fields.push_back(details.DayLengthChangeSeconds ? std::to_string(std::llround(*details.DayLengthChangeSeconds)) : "");
  std::string dark;
  const CalendarDate date{day.Year, day.Month, day.Day};
  for (const DarkInterval& interval : details.DarkHours) {
    if (!dark.empty()) dark += ' ';
    dark += DetailInstantText(date, interval.Begin) + "/" + DetailInstantText(date, interval.End);
  }
  fields.push_back(dark);
  fields.push_back(DetailDurationText(details.DarkHoursTotal));
  fields.push_back(PercentText(details.MoonIlluminationAtAgeHour));
  fields.push_back(PercentText(details.MoonIlluminationAtTransit));
  fields.push_back(details.MoonWaxing ? "満ち" : "欠け");
  return fields;
}

}  // namespace

std::string CsvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvText(const std::vector<DayResult>& days, const RunDescription& run, bool byteOrderMark,
                    const std::vector<DayDetails>& details) {
  std::string text;
  if (byteOrderMark) text += kByteOrderMark;
  text += CsvHeader;
  if (!details.empty()) text += "," + CsvDetailsHeader;
  text += kLineEnd;

  const std::string placeName = PlainPlaceName(run.PlaceName);
  const std::string hour = GeneralDecimalText(run.MoonAgeHour);
  const std::string_view place[] = {placeName, Trim(run.Place.Longitude), Trim(run.Place.Latitude),
                                    Trim(run.Place.Elevation), hour};
  int termYear = 0;
  std::vector<AlmanacEvent> terms;
  for (const DayResult& day : days) {
    if (termYear != day.Year) {
      termYear = day.Year;
      terms = SolarTermLines(day.Year);
    }
    ColumnTexts values = ColumnTextsOf(day, TextStyle::Csv, run.Decimals);
    // The named day and its minute as the calendar's precise engine puts them, as the calendar and the
    // almanac's list do; the grid and the export file keep the record's.
    std::string& termName = values[static_cast<std::size_t>(Column::TermName)];
    std::string& termTime = values[static_cast<std::size_t>(Column::TermTime)];
    termName.clear();
    termTime.clear();
    if (const std::optional<AlmanacEvent> term = PreciseTermOn(terms, {day.Year, day.Month, day.Day})) {
      termName = SolarTermName(term->Degree);
      char time[16];
      std::snprintf(time, sizeof time, "%d:%02d", term->Minute / 60, term->Minute % 60);
      termTime = time;
    }
    std::vector<std::string_view> fields(values.begin(), values.end());
    fields.insert(fields.end(), std::begin(place), std::end(place));
    const std::size_t index = static_cast<std::size_t>(&day - days.data());
    std::vector<std::string> extra;
    if (!details.empty()) {
      extra = DetailFields(day, details.at(index));
      fields.insert(fields.end(), extra.begin(), extra.end());
    }
    AppendRow(fields, text);
  }
  return text;
}

}  // namespace nuvelo
