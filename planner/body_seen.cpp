#include "planner/body_seen.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "moon/moon_position.h"
#include "sun/sun_position.h"

namespace nuvelo {

const char* SkyBodyName(SkyBody body) { return body == SkyBody::Sun ? "太陽" : "月"; }

CalcState StateForDate(const GroundPoint& observer, CalendarDate date) {
  CalcState state;
  const TokyoDatumPlace tokyo = ToTokyoDatum(observer.Longitude, observer.Latitude);
  state.Observer = {tokyo.Longitude, tokyo.Latitude, observer.Height};
  state.DateCode = MakeDateCode(date.Year, date.Month, date.Day);
  state.DayCount = ComputeDayCount(state.DateCode);
  return state;
}

BodySeen BodySeenAt(CalcState& state, SkyBody body, double hour) {
  SetTrialInstant(state, hour / 24.0);
  double lambda = 0.0;
  double beta = 0.0;
  double parallax = 0.0;
  double semiDiameter = 0.0;
  if (body == SkyBody::Sun) {
    SunPosition(state);
    lambda = state.SunLongitude;
    parallax = kSunParallaxAtOneAu / state.SunDistance;
    semiDiameter = kSunSemiDiameterAtOneAu / state.SunDistance;
  } else {
    MoonPosition(state);
    lambda = state.MoonLongitude;
    beta = state.MoonLatitude;
    parallax = state.MoonParallax;
    semiDiameter = kMoonRadiusInEarthRadii * parallax;
  }
  const double T = state.ElapsedYears;
  const std::optional<EquatorialPosition> equatorial =
      EclipticToEquatorial(NormalizeDegrees(lambda), beta, ObliquityDeg(T));
  if (!equatorial) {
    throw CalculationError(std::string(SkyBodyName(body)) + "の位置を計算できません：赤経が求められませんでした。");
  }
  const double hourAngle = std::remainder(
      LocalSiderealDeg(T, state.DayFraction, state.Observer.Longitude) - equatorial->RightAscension, 360.0);

  const double delta = equatorial->Declination;
  const double phi = state.Observer.Latitude;
  const double north =
      SinDegrees(delta) * CosDegrees(phi) - CosDegrees(delta) * SinDegrees(phi) * CosDegrees(hourAngle);
  const double east = -CosDegrees(delta) * SinDegrees(hourAngle);
  const std::optional<double> geometric = GeometricAltitudeDeg(delta, phi, hourAngle);
  if (!geometric) {
    throw CalculationError(std::string(SkyBodyName(body)) +
                           "の高度を計算できません：天頂の近くで式が定義域を外れました。");
  }
  const double topocentric = *geometric - parallax * CosDegrees(*geometric);

  BodySeen seen;
  const double azimuth = std::atan2(east, north) / kRadiansPerDegree;
  seen.Azimuth = azimuth < 0.0 ? azimuth + 360.0 : azimuth;
  seen.Altitude =
      topocentric > kLowestRefractedAltitude ? topocentric + AltitudeRefractionDeg(topocentric) : topocentric;
  seen.HourAngle = hourAngle;
  seen.SemiDiameter = semiDiameter;
  return seen;
}

}  // namespace nuvelo
