#include "core/jst_minute.h"

#include <algorithm>
#include <cmath>

#include "core/civil_days.h"
#include "core/constants.h"
#include "core/delta_t.h"

namespace nuvelo {

namespace {

// Gregorian years are counted from 2000 January 1, 0:00, the instant of the first of ΔT's yearly values.
constexpr double kJulianDateOf2000 = 2451544.5;
constexpr double kDaysPerGregorianYear = 365.2425;

}  // namespace

double DeltaTSecondsAt(double julianDate, DeltaTYear year) {
  if (year == DeltaTYear::Julian) return DeltaTSeconds(2000.0 + (julianDate - kJ2000) / kDaysPerJulianYear);
  return DeltaTSeconds(2000.0 + (julianDate - kJulianDateOf2000) / kDaysPerGregorianYear);
}

double JstDaysOf(double terrestrialJulianDate, DeltaTYear year) {
  const double universal = terrestrialJulianDate - DeltaTSecondsAt(terrestrialJulianDate, year) / kSecondsPerDay;
  return universal + kJstOffsetDays - kJulianDateOfCivilOrigin;
}

JstMinute JstMinuteOf(double terrestrialJulianDate) {
  const long minutes = static_cast<long>(std::floor(JstDaysOf(terrestrialJulianDate) * kMinutesPerDay + 0.5));
  const long day = minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
  return {CivilFromDays(day), static_cast<int>(minutes - day * kMinutesPerDay)};
}

double SecondsFromMinuteRounding(double terrestrialJulianDate) {
  const double minutes = JstDaysOf(terrestrialJulianDate) * kMinutesPerDay + 0.5;
  const double past = minutes - std::floor(minutes);
  return std::min(past, 1.0 - past) * 60.0;
}

JstSecond JstSecondOf(double terrestrialJulianDate) {
  const double jst = JstDaysOf(terrestrialJulianDate, DeltaTYear::Julian);
  long day = static_cast<long>(std::floor(jst));
  long second = std::lround((jst - static_cast<double>(day)) * kSecondsPerDay);
  if (second >= static_cast<long>(kSecondsPerDay)) {
    ++day;
    second -= static_cast<long>(kSecondsPerDay);
  }
  return {CivilFromDays(day), second};
}

double TerrestrialJulianDateAtJstMidnight(const CalendarDate& date) {
  const double universal = static_cast<double>(DaysFromCivil(date)) + kJulianDateOfCivilOrigin - kJstOffsetDays;
  return universal + DeltaTSecondsAt(universal) / kSecondsPerDay;
}

}  // namespace nuvelo
