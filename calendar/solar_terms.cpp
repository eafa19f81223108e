#include "calendar/solar_terms.h"

#include <cmath>

#include "calendar/named_degrees.h"
#include "core/angles.h"
#include "core/time_base.h"
#include "sun/sun_position.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

int IntegerPart(double x) { return static_cast<int>(std::trunc(x)); }

}  // namespace

double SunLongitudeAt(CalcState& state, double hour) {
  SetTrialInstant(state, hour / 24.0);
  const double longitude = NormalizeDegrees(SunPosition(state).Longitude);
  state.SunLongitude = longitude;
  return longitude;
}

std::string_view SolarTermName(int degree) {
  // The record counts the vernal equinox as 360 degrees.
  const NamedDegree* named = NamedDegreeOf(degree == 360 ? 0 : degree);
  return named != nullptr ? named->RecordName : std::string_view{};
}

void DetectSolarTerm(CalcState& state, DayResult& result) {
  double samples[5];
  for (int i = 0; i < 5; ++i) samples[i] = SunLongitudeAt(state, 6.0 * i);

  // Carry the samples after a passage through 360 degrees, so that the vernal equinox is found as 360.
  for (int i = 0; i < 4; ++i) {
    if (IntegerPart(samples[i]) == 359 && IntegerPart(samples[i + 1]) == 0) {
      for (int j = i + 1; j < 5; ++j) samples[j] += 360.0;
      break;
    }
  }

  // A six-hour interval whose samples have different integer parts holds a crossing of the later
  // sample's whole degree; the first crossing of a named degree is the date's named day.
  for (int i = 0; i < 4; ++i) {
    const double la = samples[i];
    const double lb = samples[i + 1];
    if (IntegerPart(la) == IntegerPart(lb)) continue;
    const int degree = IntegerPart(lb);
    const std::string_view name = SolarTermName(degree);
    if (name.empty()) continue;
    const double hour = (degree - la) * 6.0 / (lb - la) + 6.0 * i;
    result.TermName = name;
    result.TermDegree = static_cast<float>(degree);
    result.TermHour = StoreResult(hour, name);
    result.TermTimeText = FormatHourMinuteSecond(hour);
    return;
  }
  result.TermName.clear();
  result.TermDegree = -1.0f;
  result.TermHour = -1.0f;
  result.TermTimeText.clear();
}

}  // namespace nuvelo
