#include "output/json_file.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "almanac/calendar_year.h"
#include "almanac/eclipse_list.h"
#include "almanac/places.h"
#include "calendar/solar_terms.h"
#include "output/day_details_text.h"
#include "output/record_columns.h"
#include "output/rekichu_text.h"
#include "text/number_text.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

// A stored 32-bit value as the JSON number with the fewest digits that gives the same float back:
// 119.8, not 119.80000305175781.
double ShortestValue(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// "06:05:18": the record's seconds text with the hour in two digits.
std::string TimeOfDay(double hours) {
  std::string text = FormatHourMinuteSecond(hours);
  if (!text.empty() && text.front() == ' ') text.front() = '0';
  return text;
}

// "水" of "（水）".
std::string WeekdayName(const std::string& label) {
  constexpr std::string_view kOpen = "（";
  constexpr std::string_view kClose = "）";
  std::string_view name = label;
  if (name.starts_with(kOpen)) name.remove_prefix(kOpen.size());
  if (name.ends_with(kClose)) name.remove_suffix(kClose.size());
  return std::string(name);
}

Json ColumnValue(const RecordColumn& column, const DayResult& day) {
  switch (column.Kind) {
    case ColumnKind::Date: {
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year, day.Month, day.Day);
      return text;
    }
    case ColumnKind::Weekday: return WeekdayName(day.WeekdayLabel);
    case ColumnKind::EventTime:
    case ColumnKind::SunTransit:
    case ColumnKind::MoonTransit:
      if (IsMissingEvent(column, day)) return nullptr;
      return TimeOfDay(day.*column.Value);
    case ColumnKind::Angle:
    case ColumnKind::MoonAngle:
      if (IsMissingEvent(column, day)) return nullptr;
      return ShortestValue(day.*column.Value);
    case ColumnKind::MoonAge:
      if (day.MoonAge < 0.0f) return nullptr;
      return ShortestValue(day.MoonAge);
    case ColumnKind::TideName:
    case ColumnKind::TermName: return day.*column.Text;
    case ColumnKind::TermTime: {
      std::string text = day.*column.Text;
      if (!text.empty() && text.front() == ' ') text.front() = '0';
      return text;
    }
    case ColumnKind::DetailTime:
    case ColumnKind::Tenths:
    case ColumnKind::DayLengthChange:
    case ColumnKind::DarkHours:
    case ColumnKind::Waxing: break;  // the day's details: DetailValue
  }
  return nullptr;
}

// "sun.rise" as the JSON pointer "/sun/rise".
Json::json_pointer PointerOf(std::string_view key) {
  std::string pointer = "/";
  for (char c : key) pointer += c == '.' ? '/' : c;
  return Json::json_pointer(pointer);
}

// 12 rather than 12.0 for a whole number.
Json WholeOrFraction(double value) {
  const auto whole = static_cast<long long>(value);
  if (static_cast<double>(whole) == value) return whole;
  return value;
}

Json PlaceObject(const RunDescription& run) {
  Json place;
  const std::string name = PlainPlaceName(run.PlaceName);
  place["name"] = name.empty() ? Json(nullptr) : Json(name);
  place["longitude"] = WholeOrFraction(ParseNumber(run.Place.Longitude, "経度"));
  place["latitude"] = WholeOrFraction(ParseNumber(run.Place.Latitude, "緯度"));
  place["elevation"] = WholeOrFraction(ParseNumber(run.Place.Elevation, "標高"));
  if (run.Municipality) {
    const RunMunicipality& municipality = *run.Municipality;
    Json object;
    object["code"] = municipality.Code;
    object["prefecture"] = municipality.Prefecture;
    object["name"] = municipality.Name;
    // To the metre: the office's position says no more.
    object["distance_km"] = WholeOrFraction(std::round(municipality.DistanceKm * 1000.0) / 1000.0);
    place["municipality"] = object;
  } else {
    place["municipality"] = nullptr;
  }
  return place;
}

// The value of a column of the day's details: times and lengths "HH:MM:SS" and numbers to a tenth,
// null below 0; the day length's change whole seconds or null; the dark hours as an array of
// {"begin", "end"} instants with their date; waxing true or false.
Json DetailValue(const RecordColumn& column, const DayResult& day, const DayDetails& details) {
  switch (column.Kind) {
    case ColumnKind::DetailTime: {
      const double hours = column.Detail(day, details);
      return hours < 0.0 ? Json(nullptr) : Json(DetailClockText(hours));
    }
    case ColumnKind::Tenths: {
      const double value = column.Detail(day, details);
      return value < 0.0 ? Json(nullptr) : Json(std::round(value * 10.0) / 10.0);
    }
    case ColumnKind::DayLengthChange:
      return details.DayLengthChangeSeconds ? Json(std::llround(*details.DayLengthChangeSeconds)) : Json(nullptr);
    case ColumnKind::DarkHours: {
      const CalendarDate date{day.Year, day.Month, day.Day};
      Json dark = Json::array();
      for (const DarkInterval& interval : details.DarkHours) {
        dark.push_back(
            {{"begin", DetailInstantText(date, interval.Begin)}, {"end", DetailInstantText(date, interval.End)}});
      }
      return dark;
    }
    case ColumnKind::Waxing: return details.MoonWaxing;
    default: return nullptr;  // a kind of the record
  }
}

// "HH:MM" of an almanac event's minute, or null for a day without a time.
Json MinuteValue(int minute) {
  if (minute < 0) return nullptr;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
  return time;
}

// The date's named day: the precise engine's minute ("time") and the record's time to the second
// ("record_time"), each null on a date where only the other puts the day (the two lie minutes apart, and
// on a rare date across midnight); null where neither does.
Json TermObject(const DayResult& day, const CalendarYear& year) {
  const std::optional<AlmanacEvent> precise = PreciseTermOn(year.Almanac.Events, {day.Year, day.Month, day.Day});
  // The record counts the vernal equinox as 360 degrees.
  const int recordDegree = day.TermName.empty() ? -1 : static_cast<int>(day.TermDegree) % 360;
  if (!precise && recordDegree < 0) return nullptr;
  Json term;
  term["name"] = precise ? std::string(SolarTermName(precise->Degree)) : day.TermName;
  term["time"] = precise ? MinuteValue(precise->Minute) : Json(nullptr);
  const bool recorded = recordDegree >= 0 && (!precise || precise->Degree == recordDegree);
  term["record_time"] = recorded ? ColumnValue(ColumnOf(Column::TermTime), day) : Json(nullptr);
  return term;
}

// The 暦注 of a date by their names: 十二直, 二十八宿 and 日家九星 (null where the date has none), and the
// 選日 in their order.
Json RekichuObject(const DayRekichu& rekichu) {
  const auto name = [](int value, std::string_view (*nameOf)(int)) {
    return value < 0 ? Json(nullptr) : Json(std::string(nameOf(value)));
  };
  Json sennichi = Json::array();
  for (const SennichiKind kind : rekichu.Sennichi) sennichi.push_back(std::string(SennichiName(kind)));
  return {{"choku", name(rekichu.Choku, ChokuName)},
          {"shuku", name(rekichu.Shuku, ShukuName)},
          {"kyusei", name(rekichu.Kyusei, KyuseiName)},
          {"sennichi", std::move(sennichi)}};
}

std::string DateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

// The calendar's notes of a date from the precise engine.
Json CalendarObject(const CalendarYear& year, const CalendarDate& date) {
  const CalendarDateNotes notes = CalendarDateNotesOf(year, date);
  Json calendar;
  calendar["holiday"] = notes.Holiday.empty() ? Json(nullptr) : Json(notes.Holiday);
  calendar["rokuyo"] = notes.Rokuyo;
  calendar["lunar"] = {{"month", notes.Lunar.Month}, {"day", notes.Lunar.Day}, {"leap", notes.Lunar.Leap}};
  calendar["day_stem_branch"] = notes.DayStemBranch;
  Json events = Json::array();
  for (const AlmanacEvent& event : notes.Events)
    events.push_back({{"time", MinuteValue(event.Minute)}, {"name", AlmanacEventLabel(event)}});
  calendar["events"] = std::move(events);
  calendar["rekichu"] = RekichuObject(notes.Rekichu);
  return calendar;
}

}  // namespace

std::string AlmanacJsonText(const std::vector<AlmanacEvent>& events, std::span<const DatedRekichu> rekichu) {
  Json list = Json::array();
  ForEachAlmanacLine(
      events, rekichu,
      [&](const AlmanacEvent& event) {
        Json object;
        object["date"] = DateText(event.Date);
        object["time"] = MinuteValue(event.Minute);
        object["kind"] = KindOf(event.Kind).JsonName;
        object["name"] = event.Name;
        list.push_back(std::move(object));
      },
      [&](const DatedRekichu& day) {
        list.push_back({{"date", DateText(day.Date)},
                        {"time", nullptr},
                        {"kind", "rekichu"},
                        {"name", RekichuListText(day.Rekichu)},
                        {"rekichu", RekichuObject(day.Rekichu)}});
      });
  return list.dump(2) + "\n";
}

std::string JsonText(const std::vector<DayResult>& days, const RunDescription& run,
                     const std::vector<DayDetails>& details) {
  const Json place = PlaceObject(run);
  Json dates = Json::array();
  std::optional<CalendarYear> calendarYear;
  const EclipsePlace eclipsePlace = EclipsePlaceOf(run.Place);
  for (const DayResult& day : days) {
    if (!calendarYear || calendarYear->Year != day.Year) calendarYear = ComputeCalendarYear(day.Year, eclipsePlace);
    Json object;
    for (const RecordColumn& column : RecordColumns) {
      object[PointerOf(column.JsonKey)] = ColumnValue(column, day);
      if (column.Id == Column::Weekday) {
        object["place"] = place;
        object["moon_age_hour"] = WholeOrFraction(run.MoonAgeHour);
      }
    }
    object["term"] = TermObject(day, *calendarYear);
    object["calendar"] = CalendarObject(*calendarYear, {day.Year, day.Month, day.Day});
    if (const std::size_t index = dates.size(); index < details.size()) {
      for (const RecordColumn& column : DetailColumns)
        object[PointerOf(column.JsonKey)] = DetailValue(column, day, details[index]);
    }
    dates.push_back(std::move(object));
  }
  return dates.dump(2) + "\n";
}

}  // namespace nuvelo
