#include "almanac/altitude_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "almanac/day_details.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "moon/moon_position.h"
#include "sun/sun_position.h"

namespace nuvelo {

namespace {

// The altitude of a body at ecliptic `lambda`, `beta` with horizontal parallax `parallax` seen from the
// place at the trial instant of `state`: topocentric, refraction added above the horizon.
double SeenAltitude(const CalcState& state, double lambda, double beta, double parallax, const char* body) {
  const double T = state.ElapsedYears;
  const std::optional<EquatorialPosition> equatorial = EclipticToEquatorial(lambda, beta, ObliquityDeg(T));
  const double hourAngle =
      equatorial ? LocalSiderealDeg(T, state.DayFraction, state.Observer.Longitude) - equatorial->RightAscension : 0.0;
  const std::optional<double> geometric =
      equatorial ? GeometricAltitudeDeg(equatorial->Declination, state.Observer.Latitude, hourAngle) : std::nullopt;
  if (!geometric) {
    throw CalculationError(std::string(body) + "の高度を計算できません：赤経・赤緯が求められませんでした。");
  }
  const double topocentric = *geometric - parallax * CosDegrees(*geometric);
  return topocentric >= 0.0 ? topocentric + AltitudeRefractionDeg(topocentric) : topocentric;
}

}  // namespace

AltitudeCurves ComputeAltitudeCurves(const CalcState& placeAndDate, int stepMinutes) {
  CalcState state = placeAndDate;
  AltitudeCurves curves;
  const int samples = 24 * 60 / stepMinutes;
  curves.Hours.reserve(samples + 1);
  curves.Sun.reserve(samples + 1);
  curves.Moon.reserve(samples + 1);
  for (int i = 0; i <= samples; ++i) {
    const double hour = i * stepMinutes / 60.0;
    SetTrialInstant(state, hour / 24.0);
    const SunPlace sun = SunPosition(state);
    const MoonPlace moon = MoonPosition(state);
    curves.Hours.push_back(hour);
    curves.Sun.push_back(
        SeenAltitude(state, NormalizeDegrees(sun.Longitude), 0.0, kSunParallaxAtOneAu / sun.Distance, "太陽"));
    curves.Moon.push_back(SeenAltitude(state, NormalizeDegrees(moon.Longitude), moon.Latitude, moon.Parallax, "月"));
  }

  // The event lines, with the sun's distance at noon (it changes by less than a thousandth in a day).
  SetTrialInstant(state, 0.5);
  const double noonDistance = SunPosition(state).Distance;
  const double dip = HorizonDipDeg(state.Observer.Elevation);
  curves.SunRiseSetAltitude = -(kSunSemiDiameterAtOneAu / noonDistance) - RefractionDeg() - dip;
  curves.MoonRiseSetAltitude = -RefractionDeg() - dip;
  curves.TwilightAltitude = -kTwilightDepression - dip;
  curves.CivilAltitude = kCivilTwilightAltitude - dip;
  curves.NauticalAltitude = kNauticalTwilightAltitude - dip;
  curves.AstronomicalAltitude = kAstronomicalTwilightAltitude - dip;
  curves.GoldenHighAltitude = kGoldenHourHighAltitude - dip;
  curves.GoldenLowAltitude = kGoldenHourLowAltitude - dip;
  return curves;
}

std::vector<HourSpan> HoursWhere(const AltitudeCurves& curves, double low, double high, bool moonDown) {
  // How far a sample lies inside the wanted region, as the least of its margins to each level: positive
  // inside, negative outside. Between two samples each margin runs on a straight line, so the region's
  // edge is where the margin that changes sign crosses zero.
  const auto margins = [&](std::size_t i) {
    std::array<double, 3> m{curves.Sun[i] - low, high - curves.Sun[i], std::numeric_limits<double>::infinity()};
    if (moonDown) m[2] = curves.MoonRiseSetAltitude - curves.Moon[i];
    return m;
  };
  const auto inside = [&](std::size_t i) {
    const auto m = margins(i);
    return m[0] >= 0.0 && m[1] > 0.0 && m[2] > 0.0;
  };
  // The instant between samples i and i + 1 where the region is entered or left: the latest (entering)
  // or the earliest (leaving) zero of the margins that change sign there.
  const auto edge = [&](std::size_t i, bool entering) {
    const auto a = margins(i);
    const auto b = margins(i + 1);
    double share = entering ? 0.0 : 1.0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      if (std::isinf(a[k]) || (a[k] >= 0.0) == (b[k] >= 0.0)) continue;
      const double zero = a[k] / (a[k] - b[k]);
      share = entering ? std::max(share, zero) : std::min(share, zero);
    }
    return curves.Hours[i] + (curves.Hours[i + 1] - curves.Hours[i]) * share;
  };

  std::vector<HourSpan> spans;
  if (curves.Hours.empty()) return spans;
  bool open = inside(0);
  double begin = curves.Hours.front();
  for (std::size_t i = 0; i + 1 < curves.Hours.size(); ++i) {
    const bool now = inside(i);
    const bool next = inside(i + 1);
    if (!now && next) {
      begin = edge(i, true);
      open = true;
    }
    if (now && !next && open) {
      spans.push_back({begin, edge(i, false)});
      open = false;
    }
  }
  if (open) spans.push_back({begin, curves.Hours.back()});
  return spans;
}

}  // namespace nuvelo
