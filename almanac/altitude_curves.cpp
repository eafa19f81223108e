#include "almanac/altitude_curves.h"

#include <cmath>
#include <optional>

#include "core/angles.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "moon/moon_position.h"
#include "sun/sun_position.h"

namespace nuvelo {

namespace {

// The sun's parallax and semi-diameter at one astronomical unit, degrees, as the sun's solver takes them.
constexpr double kSunParallaxAtOneUnit = 0.00244282;
constexpr double kSunSemiDiameterAtOneUnit = 0.2669944;
// Dawn and dusk: the sun's centre 7°21′40″ below the horizon.
constexpr double kTwilightDepression = 7.361111;

// The altitude of a body at ecliptic `lambda`, `beta` with horizontal parallax `parallax` seen from the
// place at the trial instant of `state`: topocentric, refraction added above the horizon.
double SeenAltitude(const CalcState& state, double lambda, double beta, double parallax, const char* body) {
  const double T = state.ElapsedYears;
  const std::optional<EquatorialPosition> equatorial = EclipticToEquatorial(lambda, beta, ObliquityDeg(T));
  const double hourAngle = equatorial ? LocalSiderealDeg(T, state.DayFraction, state.Observer.Longitude) -
                                            equatorial->RightAscension
                                      : 0.0;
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
    SunPosition(state);
    MoonPosition(state);
    curves.Hours.push_back(hour);
    curves.Sun.push_back(SeenAltitude(state, NormalizeDegrees(state.SunLongitude), 0.0,
                                      kSunParallaxAtOneUnit / state.SunDistance, "太陽"));
    curves.Moon.push_back(SeenAltitude(state, NormalizeDegrees(state.MoonLongitude), state.MoonLatitude,
                                       state.MoonParallax, "月"));
  }

  // The event lines, with the sun's distance at noon (it changes by less than a thousandth in a day).
  SetTrialInstant(state, 0.5);
  SunPosition(state);
  const double dip = HorizonDipDeg(state.Observer.Elevation);
  curves.SunRiseSetAltitude = -(kSunSemiDiameterAtOneUnit / state.SunDistance) - RefractionDeg() - dip;
  curves.MoonRiseSetAltitude = -RefractionDeg() - dip;
  curves.TwilightAltitude = -kTwilightDepression - dip;
  return curves;
}

}  // namespace nuvelo
