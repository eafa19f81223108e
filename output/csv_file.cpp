#include "output/csv_file.h"

#include <vector>

#include "almanac/places.h"
#include "output/record_columns.h"

namespace nuvelo {

const std::string CsvHeader = [] {
  std::string header;
  for (const RecordColumn& column : RecordColumns) {
    header += column.CsvName;
    header += ',';
  }
  return header + "地名,東経(度),北緯(度),標高(m),月齢算定時刻(時)";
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

std::string CsvText(const std::vector<DayResult>& days, const RunDescription& run, bool byteOrderMark) {
  std::string text;
  if (byteOrderMark) text += kByteOrderMark;
  text += CsvHeader;
  text += kLineEnd;

  const std::string placeName = PlainPlaceName(run.PlaceName);
  const std::string hour = GeneralDecimalText(run.MoonAgeHour);
  const std::string_view place[] = {placeName, WithoutPadding(run.Place.Longitude), WithoutPadding(run.Place.Latitude),
                                     WithoutPadding(run.Place.Elevation), hour};
  for (const DayResult& day : days) {
    const ColumnTexts values = ColumnTextsOf(day, TextStyle::Csv, run.Decimals);
    std::vector<std::string_view> fields(values.begin(), values.end());
    fields.insert(fields.end(), std::begin(place), std::end(place));
    AppendRow(fields, text);
  }
  return text;
}

}  // namespace nuvelo
