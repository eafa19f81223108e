#include "output/csv_file.h"

#include <vector>

#include "almanac/places.h"

namespace nuvelo {

const std::string_view CsvHeader =
    "年月日,曜日,日出,日出方位,日没,日没方位,夜明,夜明方位,日暮,日暮方位,日南中,日南中高度,"
    "月出,月出方位,月没,月没方位,月南中,月南中高度,月齢,潮汐,24節気,24節気時刻,"
    "地名,東経(度),北緯(度),標高(m),月齢算定時刻(時)";

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// A star marker ("**:**", "**:**.*", "**:**:**", " ***", "***.*") stands for "no event".
bool IsStarMarker(std::string_view value) {
  return !value.empty() && value.find_first_not_of("*:.") == std::string_view::npos;
}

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
  std::vector<std::string_view> fields;
  while (!recordText.empty()) {
    const std::size_t end = recordText.find('\r');
    const std::string_view record = recordText.substr(0, end);
    recordText.remove_prefix(end == std::string_view::npos ? recordText.size() : end + 1);

    fields.clear();
    for (std::size_t start = 0;;) {
      const std::size_t comma = record.find(',', start);
      const std::string_view value = TrimBlanks(record.substr(start, comma - start));
      fields.push_back(IsStarMarker(value) ? std::string_view() : value);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    fields.insert(fields.end(), {placeName, TrimBlanks(run.Place.Longitude), TrimBlanks(run.Place.Latitude),
                                 TrimBlanks(run.Place.Elevation), hour});
    AppendRow(fields, text);
  }
  return text;
}

}  // namespace nuvelo
