#include "output/csv_file.h"

#include <vector>

#include "almanac/places.h"
#include "output/record_fields.h"

namespace nuvelo {

const std::string_view CsvHeader =
    "年月日,曜日,日出,日出方位,日没,日没方位,夜明,夜明方位,日暮,日暮方位,日南中,日南中高度,"
    "月出,月出方位,月没,月没方位,月南中,月南中高度,月齢,潮汐,24節気,24節気時刻,"
    "地名,東経(度),北緯(度),標高(m),月齢算定時刻(時)";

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

std::string CsvText(std::string_view recordText, const RunDescription& run, bool byteOrderMark) {
  std::string text;
  if (byteOrderMark) text += kByteOrderMark;
  text += CsvHeader;
  text += kLineEnd;

  const std::string placeName = PlainPlaceName(run.PlaceName);
  const std::string hour = GeneralDecimalText(run.MoonAgeHour);
  for (std::vector<std::string_view>& fields : RecordValues(recordText)) {
    fields.insert(fields.end(), {placeName, WithoutPadding(run.Place.Longitude), WithoutPadding(run.Place.Latitude),
                                 WithoutPadding(run.Place.Elevation), hour});
    AppendRow(fields, text);
  }
  return text;
}

}  // namespace nuvelo
