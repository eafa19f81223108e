#include "core/jst_minute.h"

#include <cmath>

#include "core/civil_days.h"
#include "core/constants.h"
#include "core/delta_t.h"

namespace nuvelo {

namespace {

// The Gregorian year with its fraction at a Julian date; precise enough to look up ΔT.
double DecimalYear(double julianDate) { return 2000.0 + (julianDate - 2451544.5) / 365.2425; }

}  // namespace

JstMinute JstMinuteOf(double terrestrialJulianDate) {
  const double universal = terrestrialJulianDate - DeltaTSeconds(DecimalYear(terrestrialJulianDate)) / kSecondsPerDay;
  const double jstDays = universal + kJstOffsetDays - kJulianDateOfCivilOrigin;
  const long minutes = static_cast<long>(std::floor(jstDays * static_cast<double>(kMinutesPerDay) + 0.5));
  const long day = minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
  return {CivilFromDays(day), static_cast<int>(minutes - day * kMinutesPerDay)};
}

double TerrestrialJulianDateAtJstMidnight(const CalendarDate& date) {
  const double universal = static_cast<double>(DaysFromCivil(date)) + kJulianDateOfCivilOrigin - kJstOffsetDays;
  return universal + DeltaTSeconds(DecimalYear(universal)) / kSecondsPerDay;
}

}  // namespace nuvelo
