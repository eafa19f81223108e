#include "calendar/apparent_longitudes.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace nuvelo {

namespace {

// The speed of light in au per day.
constexpr double kLightAuPerDay = ERFA_DAYSEC / ERFA_AULT;
// The Gaussian gravitational constant: the sun's GM is its square in au³ per day².
constexpr double kGaussianGravity = 0.01720209895;
// The moon's mass over the sun's.
constexpr double kMoonSunMassRatio = 3.69432e-8;

}  // namespace

FrameOfDate FrameOfDateAt(double tt, NutationSeries series) {
  const double days = tt - ERFA_DJ00;
  FrameOfDate frame{};
  if (series == NutationSeries::None) {
    eraPmat06(ERFA_DJ00, days, frame.Rotation);
    frame.TrueObliquity = eraObl06(ERFA_DJ00, days);
    return frame;
  }
  double dpsi = 0.0, deps = 0.0;
  if (series == NutationSeries::Full2000A) {
    eraNut06a(ERFA_DJ00, days, &dpsi, &deps);
  } else {
    eraNut00b(ERFA_DJ00, days, &dpsi, &deps);
  }
  double meanObliquity = 0.0, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraPn06(ERFA_DJ00, days, dpsi, deps, &meanObliquity, rb, rp, rbp, rn, frame.Rotation);
  frame.TrueObliquity = meanObliquity + deps;
  return frame;
}

namespace {

// The ecliptic longitude of date, degrees in [0, 360), of a GCRS direction.
double LongitudeOfDate(const FrameOfDate& frame, const double gcrs[3]) {
  double equatorial[3];
  for (int row = 0; row < 3; ++row) {
    equatorial[row] =
        frame.Rotation[row][0] * gcrs[0] + frame.Rotation[row][1] * gcrs[1] + frame.Rotation[row][2] * gcrs[2];
  }
  const double y = equatorial[1] * std::cos(frame.TrueObliquity) + equatorial[2] * std::sin(frame.TrueObliquity);
  const double degrees = std::atan2(y, equatorial[0]) * ERFA_DR2D;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The sun's apparent direction (unit vector, GCRS), and its distance (au) when its light left, from the
// earth's heliocentric and barycentric position and velocity at that instant.
void SunDirectionFrom(double heliocentric[2][3], double barycentric[2][3], double direction[3], double* sunDistance) {
  // The sun seen from the earth when its light left: the sun's own barycentric motion over the
  // light-time (about 8 minutes) moves it by a few kilometres.
  double toSun[3], sunVelocity[3];
  eraSxp(-1.0, heliocentric[0], toSun);
  eraPmp(barycentric[1], heliocentric[1], sunVelocity);
  const double lightTime = eraPm(toSun) / kLightAuPerDay;
  double retarded[3], shift[3];
  eraSxp(lightTime, sunVelocity, shift);
  eraPmp(toSun, shift, retarded);
  double distance = 0.0, natural[3];
  eraPn(retarded, &distance, natural);
  double velocity[3];
  eraSxp(1.0 / kLightAuPerDay, barycentric[1], velocity);
  const double bm1 = std::sqrt(1.0 - eraPdp(velocity, velocity));
  eraAb(natural, velocity, distance, bm1, direction);
  if (sunDistance != nullptr) *sunDistance = distance;
}

// The same at `tt`.
void SunDirection(double tt, double direction[3], double* sunDistance = nullptr) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(ERFA_DJ00, tt - ERFA_DJ00, heliocentric, barycentric);
  SunDirectionFrom(heliocentric, barycentric, direction, sunDistance);
}

// The moon's apparent geocentric position (GCRS, au) at `tt`.
void MoonPosition(double tt, double position[3]) {
  double pv[2][3];
  eraMoon98(ERFA_DJ00, tt - ERFA_DJ00, pv);
  const double lightTime = eraPm(pv[0]) / kLightAuPerDay;
  double shift[3];
  eraSxp(lightTime, pv[1], shift);
  eraPmp(pv[0], shift, position);
}

}  // namespace

SunNearInstant::SunNearInstant(double terrestrialJulianDate) : Instant(terrestrialJulianDate) {
  eraEpv00(ERFA_DJ00, terrestrialJulianDate - ERFA_DJ00, Heliocentric, Barycentric);
  // The earth's acceleration, au per day²: the sun's pull k² r / |r|³ and the moon's, k² (m☾ / m☉) ρ / |ρ|³
  // towards the moon's geocentric place ρ (a swing of 6″ a month in the sun's direction); and the rate
  // of the sun's pull as the earth moves.
  double* r = Heliocentric[0];
  double* v = Heliocentric[1];
  const double k2 = kGaussianGravity * kGaussianGravity;
  const double distance = eraPm(r), rv = eraPdp(r, v);
  const double pull = -k2 / (distance * distance * distance);
  double moon[2][3];
  eraMoon98(ERFA_DJ00, terrestrialJulianDate - ERFA_DJ00, moon);
  const double moonDistance = eraPm(moon[0]);
  const double moonPull = k2 * kMoonSunMassRatio / (moonDistance * moonDistance * moonDistance);
  for (int axis = 0; axis < 3; ++axis) {
    Acceleration[axis] = pull * r[axis] + moonPull * moon[0][axis];
    Jerk[axis] = pull * (v[axis] - 3.0 * rv / (distance * distance) * r[axis]) + moonPull * moon[1][axis];
  }
}

double SunNearInstant::Longitude(double terrestrialJulianDate, const FrameOfDate& frame) const {
  const double days = terrestrialJulianDate - Instant;
  double heliocentric[2][3], barycentric[2][3];
  for (int axis = 0; axis < 3; ++axis) {
    const double gain = days * (Acceleration[axis] + 0.5 * days * Jerk[axis]);
    heliocentric[0][axis] =
        Heliocentric[0][axis] +
        days * (Heliocentric[1][axis] + days * (0.5 * Acceleration[axis] + days * Jerk[axis] / 6.0));
    heliocentric[1][axis] = Heliocentric[1][axis] + gain;
    barycentric[0][axis] = Barycentric[0][axis];
    barycentric[1][axis] = Barycentric[1][axis] + gain;
  }
  double direction[3];
  SunDirectionFrom(heliocentric, barycentric, direction, nullptr);
  return LongitudeOfDate(frame, direction);
}

double ApparentMoonElongation(double terrestrialJulianDate, const FrameOfDate& frame, const SunNearInstant& sun) {
  double moon[3];
  MoonPosition(terrestrialJulianDate, moon);
  const double elongation = LongitudeOfDate(frame, moon) - sun.Longitude(terrestrialJulianDate, frame);
  return elongation < 0.0 ? elongation + 360.0 : elongation;
}

void ApparentSunPosition(double terrestrialJulianDate, double position[3]) {
  double direction[3], distance = 0.0;
  SunDirection(terrestrialJulianDate, direction, &distance);
  eraSxp(distance, direction, position);
}

void ApparentSunPosition(double heliocentric[2][3], double barycentric[2][3], double position[3]) {
  double direction[3], distance = 0.0;
  SunDirectionFrom(heliocentric, barycentric, direction, &distance);
  eraSxp(distance, direction, position);
}

void ApparentMoonPosition(double terrestrialJulianDate, double position[3]) {
  MoonPosition(terrestrialJulianDate, position);
}

double ApparentSunLongitude(double terrestrialJulianDate) {
  return ApparentSunLongitude(terrestrialJulianDate, FrameOfDateAt(terrestrialJulianDate));
}

double ApparentSunLongitude(double terrestrialJulianDate, const FrameOfDate& frame) {
  double sun[3];
  SunDirection(terrestrialJulianDate, sun);
  return LongitudeOfDate(frame, sun);
}

double ApparentMoonLongitude(double terrestrialJulianDate) {
  return ApparentMoonLongitude(terrestrialJulianDate, FrameOfDateAt(terrestrialJulianDate));
}

double ApparentMoonLongitude(double terrestrialJulianDate, const FrameOfDate& frame) {
  double moon[3];
  MoonPosition(terrestrialJulianDate, moon);
  return LongitudeOfDate(frame, moon);
}

double ApparentMoonElongation(double terrestrialJulianDate) {
  return ApparentMoonElongation(terrestrialJulianDate, FrameOfDateAt(terrestrialJulianDate));
}

double ApparentMoonElongation(double terrestrialJulianDate, const FrameOfDate& frame) {
  double sun[3], moon[3];
  SunDirection(terrestrialJulianDate, sun);
  MoonPosition(terrestrialJulianDate, moon);
  const double elongation = LongitudeOfDate(frame, moon) - LongitudeOfDate(frame, sun);
  return elongation < 0.0 ? elongation + 360.0 : elongation;
}

}  // namespace nuvelo
