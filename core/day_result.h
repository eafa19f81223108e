#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvelo {

// Everything computed for one date. Times are hours after 0:00 JST of the date, angles degrees with
// azimuths counted from north through east. The numbers are stored as 32-bit floats: the operations
// compute in doubles and narrow the value when they store it, and the output formats the stored value.
// Texts are UTF-8.
struct DayResult {
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::int32_t Day = 0;
  std::string WeekdayLabel;  // "（日）" to "（土）"
  std::string DateLabel;     // " 2008/10/15 （水）"

  float SunRise = 0.0f;
  float SunRiseAzimuth = 0.0f;
  float SunSet = 0.0f;
  float SunSetAzimuth = 0.0f;
  float Dawn = 0.0f;  // the sun's centre 7°21′40″ below the horizon, morning
  float DawnAzimuth = 0.0f;
  float Dusk = 0.0f;  // the same depression, evening
  float DuskAzimuth = 0.0f;
  float SunTransit = 0.0f;
  float SunTransitAltitude = 0.0f;  // refraction included

  // -1 for both the time and its angle when the event does not fall within the date.
  float MoonRise = -1.0f;
  float MoonRiseAzimuth = -1.0f;
  float MoonSet = -1.0f;
  float MoonSetAzimuth = -1.0f;
  float MoonTransit = -1.0f;
  float MoonTransitAltitude = -1.0f;

  float MoonAge = -1.0f;  // days since the last new moon at MoonAgeHour; -1 when it does not settle
  std::string TideName;   // "大潮", "中潮", "小潮", "長潮" or "若潮"

  // The solar term or seasonal day that begins on the date; -1 and empty texts when there is none.
  std::string TermName;
  float TermDegree = -1.0f;  // sun longitude, whole degrees, the vernal equinox as 360
  float TermHour = -1.0f;
  std::string TermTimeText;
};

// What the event solvers do on a date where the sun or the moon never reaches an event's altitude at
// the place (a polar day or night, the moon up or down all day): Fail throws CalculationError, as the
// designed runs do; NoEvent gives that event -1 for its time and its angle, as an event outside the
// date, and goes on.
enum class UnreachedEvent { Fail, NoEvent };

// Given: a computed `value`; `what` it is, for the message.
// Returned: the value narrowed to the 32-bit float a DayResult field holds.
// Notes: throws CalculationError naming `what` if the value is not a finite number, so that no NaN or
//   infinity ever reaches a result.
float StoreResult(double value, std::string_view what);

}  // namespace nuvelo
