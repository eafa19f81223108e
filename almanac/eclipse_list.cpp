#include "almanac/eclipse_list.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calendar/precise_ephemeris.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "core/jst_minute.h"
#include "core/time_base.h"
#include "text/number_text.h"

namespace nuvelo {

std::vector<EclipseAtPlace> EclipsesBetween(double from, double to, const EclipsePlace& place) {
  std::vector<EclipseAtPlace> eclipses;
  // The place's searches look again at the days the earth's searches fitted.
  PreciseEphemeris ephemeris;
  for (const SolarEclipse& solar : SolarEclipsesBetween(ephemeris, from, to)) {
    EclipseAtPlace eclipse;
    eclipse.IsSolar = true;
    eclipse.Solar = solar;
    eclipse.SolarLocal = SolarEclipseAt(ephemeris, solar, place);
    eclipses.push_back(eclipse);
  }
  for (const LunarEclipse& lunar : LunarEclipsesBetween(ephemeris, from, to)) {
    EclipseAtPlace eclipse;
    eclipse.Lunar = lunar;
    eclipse.LunarLocal = LunarEclipseAt(ephemeris, lunar, place);
    eclipses.push_back(eclipse);
  }
  std::sort(eclipses.begin(), eclipses.end(),
            [](const EclipseAtPlace& a, const EclipseAtPlace& b) { return a.Greatest() < b.Greatest(); });
  return eclipses;
}

namespace {

void CheckEclipseYear(int year) {
  if (!IsComputedYear(year)) {
    throw InputError("食の年 " + std::to_string(year) + " は範囲外です（" + ComputedYearsText() + "）。");
  }
}

}  // namespace

std::string_view EclipseAtPlace::TypeName() const {
  return IsSolar ? SolarEclipseTypeName(Solar.Type) : LunarEclipseTypeName(Lunar.Type);
}

double EclipseAtPlace::Magnitude() const {
  if (IsSolar) return Solar.Magnitude;
  return Lunar.Type == LunarEclipseType::Penumbral ? Lunar.PenumbralMagnitude : Lunar.UmbralMagnitude;
}

double EclipseAtPlace::GreatestHere() const {
  if (!IsSolar) return Lunar.Greatest();
  for (const SolarContactView& view : SolarLocal.Contacts) {
    if (view.Contact == kSolarGreatest) return view.Instant;
  }
  return -1.0;
}

bool EclipseAtPlace::Seen() const { return IsSolar ? SolarLocal.Seen : LunarLocal.Seen; }

std::string_view EclipseAtPlace::SeenTypeName() const {
  if (!Seen()) return {};
  if (IsSolar) {
    if (!SolarLocal.CentralSeen) return SolarEclipseTypeName(SolarEclipseType::Partial);
    return SolarEclipseTypeName(SolarLocal.Total ? SolarEclipseType::Total : SolarEclipseType::Annular);
  }
  if (LunarLocal.TotalPhaseVisible) return LunarEclipseTypeName(LunarEclipseType::Total);
  if (LunarLocal.PartialPhaseVisible) return LunarEclipseTypeName(LunarEclipseType::Partial);
  return LunarEclipseTypeName(LunarEclipseType::Penumbral);
}

std::string EclipseAtPlace::SeenName() const {
  const std::string_view seen = SeenTypeName();
  if (seen.empty() || seen == TypeName()) return std::string(seen);
  return std::string(seen) + "（" + std::string(TypeName()) + "）";
}

double EclipseAtPlace::SpanBegin() const {
  if (IsSolar) return SolarLocal.Contacts.empty() ? -1.0 : SolarLocal.Contacts.front().Instant;
  return Lunar.Type == LunarEclipseType::Penumbral ? Lunar.Contacts[kPenumbralBegin] : Lunar.Contacts[kPartialBegin];
}

double EclipseAtPlace::SpanEnd() const {
  if (IsSolar) return SolarLocal.Contacts.empty() ? -1.0 : SolarLocal.Contacts.back().Instant;
  return Lunar.Type == LunarEclipseType::Penumbral ? Lunar.Contacts[kPenumbralEnd] : Lunar.Contacts[kPartialEnd];
}

EclipsePlace EclipsePlaceOf(const PlaceTexts& texts) {
  // The fields are read as the run reads them (ReadInputs), so that a text is refused in the same words.
  const EclipsePlace place{ParseNumber(texts.Longitude, "東経（度）"), ParseNumber(texts.Latitude, "北緯（度）"),
                           texts.Elevation.empty() ? 0.0 : ParseNumber(texts.Elevation, "標高（ｍ）")};
  if (place.Longitude < -180.0 || place.Longitude > 360.0 || place.Latitude < -90.0 || place.Latitude > 90.0) {
    throw InputError("観測地の経度・緯度が範囲外です。");
  }
  return place;
}

std::vector<EclipseAtPlace> EclipsesAtPlace(int firstYear, int lastYear, const EclipsePlace& place) {
  CheckEclipseYear(firstYear);
  CheckEclipseYear(lastYear);
  if (firstYear > lastYear) throw InputError("食の年の範囲の始めが終わりより後です。");
  return EclipsesBetween(TerrestrialJulianDateAtJstMidnight({firstYear, 1, 1}),
                         TerrestrialJulianDateAtJstMidnight({lastYear + 1, 1, 1}), place);
}

std::vector<EclipseAtPlace> EclipsesOfMonth(int year, int month, const EclipsePlace& place) {
  CheckEclipseYear(year);
  if (month < 1 || month > 12) throw InputError("月 " + std::to_string(month) + " は範囲外です（1〜12 月）。");
  const CalendarDate first{year, month, 1};
  return EclipsesBetween(TerrestrialJulianDateAtJstMidnight(first),
                         TerrestrialJulianDateAtJstMidnight(AddDays(first, DaysInMonth(year, month))), place);
}

std::vector<EclipseAtPlace> EclipsesOnDate(const CalendarDate& date, const EclipsePlace& place) {
  const double midnight = TerrestrialJulianDateAtJstMidnight(date);
  const double nextMidnight = TerrestrialJulianDateAtJstMidnight(AddDays(date, 1));
  // A span lasts at most about 6 hours: its greatest eclipse lies within a quarter day of the date.
  std::vector<EclipseAtPlace> onDate;
  for (const EclipseAtPlace& eclipse : EclipsesBetween(midnight - 0.25, nextMidnight + 0.25, place)) {
    if (eclipse.SpanBegin() >= 0.0 && eclipse.SpanBegin() < nextMidnight && eclipse.SpanEnd() >= midnight) {
      onDate.push_back(eclipse);
    }
  }
  return onDate;
}

std::vector<HourSpan> EclipseHoursOn(const CalendarDate& date, const PlaceTexts& place) {
  const double midnight = static_cast<double>(DaysFromCivil(date));
  std::vector<HourSpan> hours;
  for (const EclipseAtPlace& eclipse : EclipsesOnDate(date, EclipsePlaceOf(place))) {
    if (eclipse.SpanBegin() < 0.0 || eclipse.SpanEnd() < 0.0) continue;
    const double begin = std::clamp((JstDaysOf(eclipse.SpanBegin()) - midnight) * 24.0, 0.0, 24.0);
    const double end = std::clamp((JstDaysOf(eclipse.SpanEnd()) - midnight) * 24.0, 0.0, 24.0);
    if (end > begin) hours.push_back({begin, end});
  }
  return hours;
}

}  // namespace nuvelo
