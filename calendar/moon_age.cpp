#include "calendar/moon_age.h"

#include <cmath>

#include "core/angles.h"
#include "core/constants.h"
#include "core/time_base.h"
#include "moon/moon_position.h"
#include "sun/sun_position.h"

namespace nuvelo {

double MoonMinusSunLongitude(CalcState& state) {
  const double moon = NormalizeDegrees(MoonPosition(state).Longitude);
  const double sun = NormalizeDegrees(SunPosition(state).Longitude);
  state.MoonLongitude = moon;
  state.SunLongitude = sun;
  return moon - sun;
}

namespace {

struct TideBand {
  double Below;
  std::string_view Name;
};

// Each band runs from the previous band's bound up to, not including, its own.
// clang-format off
constexpr TideBand kTideBands[] = {
    {36, "大潮"},  {72, "中潮"},  {108, "小潮"}, {120, "長潮"}, {132, "若潮"}, {168, "中潮"}, {216, "大潮"},
    {252, "中潮"}, {288, "小潮"}, {300, "長潮"}, {312, "若潮"}, {348, "中潮"}, {360, "大潮"},
};
// clang-format on

}  // namespace

void ComputeMoonAge(CalcState& state, DayResult& result, double hour) {
  double fraction = hour / 24.0;
  double step = 0.0;
  double ageSum = 0.0;
  int passes = 0;

  for (;;) {
    fraction -= step;
    SetTrialInstant(state, fraction);
    double e = MoonMinusSunLongitude(state);
    if (passes == 0) {
      // The first step always goes back in time, to the last new moon.
      if (e < 0.0) e += 360.0;
    } else {
      // Later steps are corrections of at most half a turn either way; near a new moon at the vernal
      // equinox the moon may stand just below 360 and the sun just above 0.
      if (e < -180.0) e += 360.0;
      if (e > 180.0) e -= 360.0;
    }
    step = e / kElongationPerDay;
    ageSum += step;
    ++passes;
    if (std::fabs(step) < 0.001 || passes > 10) break;
  }

  // The age is the sum of all steps, the last small one included.
  const bool settled = passes <= 10;
  result.MoonAge = (!settled || ageSum < 0.0) ? -1.0f : StoreResult(ageSum, "月齢");
}

std::string_view TideNameOf(double tideAngle) {
  for (const TideBand& band : kTideBands) {
    if (band.Below > tideAngle) return band.Name;
  }
  // An angle of exactly 360, left by adding 360 to a tiny negative difference, is a new moon.
  return "大潮";
}

void ComputeTideName(CalcState& state, DayResult& result, double hour) {
  state.DayCount = ComputeDayCount(state.DateCode);
  SetTrialInstant(state, hour / 24.0);
  double tideAngle = MoonMinusSunLongitude(state);
  if (tideAngle < 0.0) tideAngle += 360.0;
  result.TideName = TideNameOf(tideAngle);
}

}  // namespace nuvelo
