#include "output/month_sheets.h"

#include <charconv>

#include "almanac/places.h"
#include "core/errors.h"
#include "output/record_fields.h"

namespace nuvelo {

namespace {

constexpr std::string_view kIdeographicSpace = "　";

struct YearMonth {
  int Year;
  int Month;
  bool operator==(const YearMonth&) const = default;
};

// The year and month of a record's first value, "2024/05/01".
YearMonth YearMonthOf(std::string_view date) {
  int year = 0;
  int month = 0;
  const char* const end = date.data() + date.size();
  const auto y = std::from_chars(date.data(), end, year);
  const bool read = y.ec == std::errc() && y.ptr != end && *y.ptr == '/' &&
                    std::from_chars(y.ptr + 1, end, month).ec == std::errc() && month >= 1 && month <= 12;
  if (!read) throw InputError("記録の日付「" + std::string(date) + "」を読めません。");
  return {year, month};
}

// A coordinate as typed under the name of its hemisphere: "東経 139.741464°", "西経 120.5°" for "-120.5".
std::string CoordinateText(std::string_view typed, std::string_view positive, std::string_view negative) {
  std::string_view value = WithoutPadding(typed);
  std::string_view name = positive;
  if (value.starts_with('-')) {
    value.remove_prefix(1);
    name = negative;
  }
  return std::string(name) + " " + std::string(value) + "°";
}

std::string PlaceLineOf(const RunDescription& run) {
  std::string line = CoordinateText(run.Place.Longitude, "東経", "西経");
  line += kIdeographicSpace;
  line += CoordinateText(run.Place.Latitude, "北緯", "南緯");
  line += "（世界測地系）";
  line += kIdeographicSpace;
  line += "標高 " + std::string(WithoutPadding(run.Place.Elevation)) + " m";
  line += kIdeographicSpace;
  line += "月齢算定時刻 " + GeneralDecimalText(run.MoonAgeHour) + " 時";
  line += kIdeographicSpace;
  line += run.Decimals ? "小数点以下表示 あり" : "小数点以下表示 なし";
  return line;
}

std::array<std::string, kGridColumnCount> ColumnNamesOfRecord() {
  std::array<std::string, kGridColumnCount> names;
  std::string_view header = RecordHeader;
  for (std::string& name : names) {
    const std::size_t comma = header.find(',');
    name = header.substr(0, comma);
    header.remove_prefix(comma == std::string_view::npos ? header.size() : comma + 1);
  }
  return names;
}

}  // namespace

std::vector<MonthSheet> MonthSheetsOf(std::string_view recordText, const RunDescription& run) {
  const std::string placeName = PlainPlaceName(run.PlaceName);
  const std::string placeLine = PlaceLineOf(run);
  const std::array<std::string, kGridColumnCount> columnNames = ColumnNamesOfRecord();

  std::vector<MonthSheet> sheets;
  for (const std::vector<std::string_view>& values : RecordValues(recordText)) {
    const YearMonth month = YearMonthOf(values.front());
    if (sheets.empty() || YearMonth{sheets.back().Year, sheets.back().Month} != month) {
      MonthSheet& sheet = sheets.emplace_back();
      sheet.Year = month.Year;
      sheet.Month = month.Month;
      sheet.PlaceName = placeName;
      sheet.Title = placeName + std::string(kIdeographicSpace) + std::to_string(month.Year) + "年" +
                    std::to_string(month.Month) + "月";
      sheet.PlaceLine = placeLine;
      sheet.Decimals = run.Decimals;
      sheet.ColumnNames = columnNames;
    }
    std::array<std::string, kGridColumnCount>& row = sheets.back().Rows.emplace_back();
    for (std::size_t i = 0; i < row.size() && i < values.size(); ++i) row[i] = values[i];
  }
  for (MonthSheet& sheet : sheets) {
    sheet.Calendar = BuildMonthCalendar(sheet.Year, sheet.Month, run.Place, run.MoonAgeHour);
  }
  return sheets;
}

}  // namespace nuvelo
