#include "output/csv_file.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/places.h"
#include "calendar/solar_terms.h"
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

const std::string CsvDetailsHeader = [] {
  std::string header;
  for (const RecordColumn& column : DetailColumns) {
    if (!header.empty()) header += ',';
    header += column.CsvName;
  }
  return header;
}();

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

std::vector<std::string> DetailFields(const DayResult& day, const DayDetails& details) {
  std::vector<std::string> fields;
  for (const RecordColumn& column : DetailColumns) fields.push_back(DetailText(column, day, details));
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
