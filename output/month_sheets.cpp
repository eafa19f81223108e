#include "output/month_sheets.h"

#include <optional>

#include "almanac/calendar_year.h"
#include "almanac/eclipse_list.h"
#include "almanac/places.h"
#include "core/time_base.h"
#include "text/trim.h"

namespace nuvelo {

namespace {

constexpr std::string_view kIdeographicSpace = "　";

// A coordinate as typed under the name of its hemisphere: "東経 139.741464°", "西経 120.5°" for "-120.5".
std::string CoordinateText(std::string_view typed, std::string_view positive, std::string_view negative) {
  std::string_view value = Trim(typed);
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
  line += "標高 " + std::string(Trim(run.Place.Elevation)) + " m";
  line += kIdeographicSpace;
  line += "月齢算定時刻 " + GeneralDecimalText(run.MoonAgeHour) + " 時";
  line += kIdeographicSpace;
  line += run.Decimals ? "小数点以下表示 あり" : "小数点以下表示 なし";
  return line;
}

}  // namespace

std::vector<MonthSheet> MonthSheetsOf(const std::vector<DayResult>& days, const RunDescription& run) {
  const std::string placeName = PlainPlaceName(run.PlaceName);
  const std::string placeLine = PlaceLineOf(run);

  std::vector<MonthSheet> sheets;
  std::optional<CalendarYear> calendarYear;
  for (const DayResult& day : days) {
    if (!calendarYear || calendarYear->Year != day.Year)
      calendarYear = ComputeCalendarYear(day.Year, EclipsePlaceOf(run.Place));
    if (sheets.empty() || sheets.back().Year != day.Year || sheets.back().Month != day.Month) {
      MonthSheet& sheet = sheets.emplace_back();
      sheet.Year = day.Year;
      sheet.Month = day.Month;
      sheet.PlaceName = placeName;
      sheet.Title = placeName + std::string(kIdeographicSpace) + std::to_string(day.Year) + "年" +
                    std::to_string(day.Month) + "月";
      sheet.PlaceLine = placeLine;
      sheet.Decimals = run.Decimals;
      sheet.Calendar = BuildMonthCalendar(day.Year, day.Month, run.Place, run.MoonAgeHour, *calendarYear);
    }
    const CalendarDate date{day.Year, day.Month, day.Day};
    sheets.back().Rows.push_back({DayOfWeek(day.Year, day.Month, day.Day),
                                  std::string(HolidayNameOn(calendarYear->Almanac.Holidays, date)),
                                  ColumnTextsOf(day, TextStyle::Plain, run.Decimals)});
  }
  return sheets;
}

}  // namespace nuvelo
