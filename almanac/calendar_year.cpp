#include "almanac/calendar_year.h"

#include <string>

#include "almanac/rekichu_year.h"
#include "calendar/sexagenary.h"
#include "core/civil_days.h"
#include "core/errors.h"

namespace nuvelo {

CalendarYear ComputeCalendarYear(int year) {
  CalendarYear calendar;
  calendar.Year = year;
  calendar.Almanac = ComputeAlmanacYear(year);
  calendar.LunarMonths = LunarMonthsAround(year);
  calendar.Rekichu = ComputeRekichuYear(calendar).Days;
  return calendar;
}

CalendarYear ComputeCalendarYear(int year, const EclipsePlace& place) {
  CalendarYear calendar;
  calendar.Year = year;
  calendar.Almanac = ComputeAlmanacYear(year, place);
  calendar.LunarMonths = LunarMonthsAround(year);
  calendar.Place = place;
  calendar.Rekichu = ComputeRekichuYear(calendar).Days;
  return calendar;
}

bool IsCalendarOf(const CalendarYear& year, const EclipsePlace& place) {
  return year.Place && year.Place->Longitude == place.Longitude && year.Place->Latitude == place.Latitude &&
         year.Place->Elevation == place.Elevation;
}

CalendarDateNotes CalendarDateNotesOf(const CalendarYear& year, const CalendarDate& date) {
  if (date.Year != year.Year) {
    throw InputError("日付 " + std::to_string(date.Year) + "/" + std::to_string(date.Month) + "/" +
                     std::to_string(date.Day) + " は " + std::to_string(year.Year) + " 年の暦にありません。");
  }
  CalendarDateNotes notes;
  notes.Holiday = HolidayNameOn(year.Almanac.Holidays, date);
  notes.Lunar = LunarDateOf(year.LunarMonths, date);
  notes.Rokuyo = RokuyoName(notes.Lunar);
  notes.DayStemBranch = StemBranchName(DayStemBranchIndex(date));
  notes.Rekichu = year.Rekichu.at(static_cast<std::size_t>(DaysFromCivil(date) - DaysFromCivil({year.Year, 1, 1})));
  for (const AlmanacEvent& event : year.Almanac.Events) {
    if (event.Date.Month == date.Month && event.Date.Day == date.Day) notes.Events.push_back(event);
  }
  return notes;
}

std::string LunarDateText(const LunarDate& date) {
  if (date.Month == 0) return {};
  std::string text = date.Leap ? "閏" : "旧";
  text += std::to_string(date.Month);
  if (date.Day == 1) return text + "月";
  return text + "/" + std::to_string(date.Day);
}

}  // namespace nuvelo
