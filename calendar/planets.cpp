#include "calendar/planets.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/neptune.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>

#include <algorithm>
#include <cmath>

#include "core/delta_t.h"

namespace nuvelo {

namespace {

// The speed of light in au per day.
constexpr double kLightAuPerDay = ERFA_DAYSEC / ERFA_AULT;

// The heliocentric place of a planet on the ecliptic and equinox of J2000.0 from the VSOP87 series
// (libnova): longitude and latitude in degrees, radius in au.
using Vsop87Place = void (*)(double, ln_helio_posn*);

struct PlanetRow {
  Planet Body;
  int Plan94Number;    // eraPlan94's number of the planet
  Vsop87Place Vsop87;  // or null where eraPlan94 serves
  std::string_view Name;
  std::string_view Key;
};

// Mercury and Venus from eraPlan94, within a few arc seconds over 2000-2100; Mars to Neptune from VSOP87,
// since eraPlan94 leaves them up to a minute of arc out, a quarter of an hour or more of a conjunction or
// an opposition.
// clang-format off
constexpr PlanetRow kPlanetRows[] = {
    {Planet::Mercury, 1, nullptr, "水星", "mercury"},
    {Planet::Venus, 2, nullptr, "金星", "venus"},
    {Planet::Mars, 4, ln_get_mars_helio_coords, "火星", "mars"},
    {Planet::Jupiter, 5, ln_get_jupiter_helio_coords, "木星", "jupiter"},
    {Planet::Saturn, 6, ln_get_saturn_helio_coords, "土星", "saturn"},
    {Planet::Uranus, 7, ln_get_uranus_helio_coords, "天王星", "uranus"},
    {Planet::Neptune, 8, ln_get_neptune_helio_coords, "海王星", "neptune"},
};
// clang-format on

const PlanetRow& RowOf(Planet planet) { return kPlanetRows[static_cast<int>(planet)]; }

// `matrix` times `vector` (ERFA's routines take no const arguments).
void Rotate(const double matrix[3][3], const double vector[3], double out[3]) {
  for (int row = 0; row < 3; ++row) {
    out[row] = matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
  }
}

// Right ascension and declination of date and ecliptic longitude and latitude of date, degrees, of a GCRS
// direction.
void AnglesOfDate(const FrameOfDate& frame, const double gcrs[3], double& ra, double& dec, double& lon, double& lat) {
  double e[3];
  Rotate(frame.Rotation, gcrs, e);
  double a = 0.0, d = 0.0;
  eraC2s(e, &a, &d);
  ra = eraAnp(a) * ERFA_DR2D;
  dec = d * ERFA_DR2D;
  const double ce = std::cos(frame.TrueObliquity), se = std::sin(frame.TrueObliquity);
  double ecliptic[3] = {e[0], e[1] * ce + e[2] * se, -e[1] * se + e[2] * ce};
  eraC2s(ecliptic, &a, &d);
  lon = eraAnp(a) * ERFA_DR2D;
  lat = d * ERFA_DR2D;
}

// The sine of the earth's latitude above the plane of Saturn's rings, from the planet's geocentric
// position: the rings lie in Saturn's equator, whose pole the IAU gives at right ascension
// 40.589° − 0.036° T and declination 83.537° − 0.004° T (ICRF, T Julian centuries from J2000.0).
double SaturnRingLatitudeSine(double tt, const double geocentric[3]) {
  const double centuries = (tt - ERFA_DJ00) / ERFA_DJC;
  double pole[3];
  eraS2c((40.589 - 0.036 * centuries) * ERFA_DD2R, (83.537 - 0.004 * centuries) * ERFA_DD2R, pole);
  double toEarth[3];
  for (int k = 0; k < 3; ++k) toEarth[k] = -geocentric[k];
  double distance = 0.0, unit[3];
  eraPn(toEarth, &distance, unit);
  return eraPdp(pole, unit);
}

// The planet's heliocentric position at `tt` in the GCRS, au: eraPlan94's, or VSOP87's (libnova gives
// it on the ecliptic and equinox of J2000.0) turned to the equator of J2000.0 by the IAU 2006 obliquity
// of J2000.0 and to the GCRS by the transpose of the frame bias.
void HeliocentricPosition(const PlanetRow& row, double tt, double position[3], bool rough = false) {
  if (row.Vsop87 == nullptr || rough) {
    double pv[2][3];
    eraPlan94(ERFA_DJ00, tt - ERFA_DJ00, row.Plan94Number, pv);
    for (int k = 0; k < 3; ++k) position[k] = pv[0][k];
    return;
  }
  ln_helio_posn helio{};
  row.Vsop87(tt, &helio);
  double ecliptic[3];
  eraS2p(helio.L * ERFA_DD2R, helio.B * ERFA_DD2R, helio.R, ecliptic);
  const double obliquity = eraObl06(ERFA_DJ00, 0.0);
  const double c = std::cos(obliquity), s = std::sin(obliquity);
  const double j2000[3] = {ecliptic[0], c * ecliptic[1] - s * ecliptic[2], s * ecliptic[1] + c * ecliptic[2]};
  double bias[3][3], precession[3][3], both[3][3];
  eraBp06(ERFA_DJ00, 0.0, bias, precession, both);
  for (int k = 0; k < 3; ++k) {
    position[k] = bias[0][k] * j2000[0] + bias[1][k] * j2000[1] + bias[2][k] * j2000[2];
  }
}

PlanetPlace PlaceOf(Planet planet, double tt, const FrameOfDate& frame, const EarthState& earth, bool rough);

}  // namespace

std::string_view PlanetName(Planet planet) { return RowOf(planet).Name; }
std::string_view PlanetKey(Planet planet) { return RowOf(planet).Key; }
bool IsInnerPlanet(Planet planet) { return planet == Planet::Mercury || planet == Planet::Venus; }

double PlanetMagnitude(Planet planet, double phaseAngle, double sunDistance, double earthDistance,
                       double ringLatitudeSine) {
  const double distances = 5.0 * std::log10(sunDistance * earthDistance);
  const double x = phaseAngle / 100.0;
  switch (planet) {
    case Planet::Mercury: return -0.60 + x * (4.98 + x * (-4.88 + x * 3.02)) + distances;
    case Planet::Venus:
      return (phaseAngle < 163.6 ? -4.47 + x * (1.03 + x * (0.57 + x * 0.13)) : 0.98 - 1.02 * x) + distances;
    case Planet::Mars: return -1.52 + 0.016 * phaseAngle + distances;
    case Planet::Jupiter: return -9.40 + 0.005 * phaseAngle + distances;
    case Planet::Saturn: {
      const double s = std::abs(ringLatitudeSine);
      return -8.88 + 0.044 * phaseAngle - 2.60 * s + 1.25 * s * s + distances;
    }
    case Planet::Uranus: return -7.19 + distances;
    case Planet::Neptune: return -6.87 + distances;
  }
  return 0.0;
}

EarthState EarthStateAt(double tt) {
  EarthState earth{};
  eraEpv00(ERFA_DJ00, tt - ERFA_DJ00, earth.Heliocentric, earth.Barycentric);
  return earth;
}

PlanetPlace ApparentPlanetPlace(Planet planet, double tt, const FrameOfDate& frame) {
  return ApparentPlanetPlace(planet, tt, frame, EarthStateAt(tt));
}

PlanetPlace ApparentPlanetPlace(Planet planet, double tt, const FrameOfDate& frame, const EarthState& earth) {
  return PlaceOf(planet, tt, frame, earth, false);
}

double RoughPlanetLongitude(Planet planet, double tt, const FrameOfDate& frame, const EarthState& earth) {
  return PlaceOf(planet, tt, frame, earth, true).Longitude;
}

namespace {

PlanetPlace PlaceOf(Planet planet, double tt, const FrameOfDate& frame, const EarthState& earth, bool rough) {
  // ERFA's routines take no const arguments.
  double earthHelio[2][3], earthBary[2][3];
  std::copy(&earth.Heliocentric[0][0], &earth.Heliocentric[0][0] + 6, &earthHelio[0][0]);
  std::copy(&earth.Barycentric[0][0], &earth.Barycentric[0][0] + 6, &earthBary[0][0]);
  double sunVelocity[3];
  eraPmp(earthBary[1], earthHelio[1], sunVelocity);

  // The planet where its light left: the light-time from the geometric distance, then once more from
  // the distance then; the second pass leaves it out by well under a second (the distance changes by
  // under 1e-4 of itself during the light-time).
  double helio[1][3] = {}, geocentric[3] = {};
  double lightTime = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    HeliocentricPosition(RowOf(planet), tt - lightTime, helio[0], rough);
    double shift[3];
    eraSxp(lightTime, sunVelocity, shift);
    double fromEarth[3];
    eraPmp(helio[0], earthHelio[0], fromEarth);
    eraPmp(fromEarth, shift, geocentric);
    lightTime = eraPm(geocentric) / kLightAuPerDay;
  }

  PlanetPlace place{};
  double unit[3];
  eraPn(geocentric, &place.Distance, unit);
  place.SunDistance = eraPm(helio[0]);
  place.PhaseAngle =
      std::acos(std::clamp(eraPdp(helio[0], geocentric) / (place.SunDistance * place.Distance), -1.0, 1.0)) * ERFA_DR2D;

  // Deflection by the sun's gravity, then the annual aberration with the earth's barycentric velocity.
  double sunToEarthDistance = 0.0, sunToEarth[3];
  eraPn(earthHelio[0], &sunToEarthDistance, sunToEarth);
  double deflected[3];
  eraLdsun(unit, sunToEarth, sunToEarthDistance, deflected);
  double velocity[3];
  eraSxp(1.0 / kLightAuPerDay, earthBary[1], velocity);
  const double bm1 = std::sqrt(1.0 - eraPdp(velocity, velocity));
  eraAb(deflected, velocity, sunToEarthDistance, bm1, place.Direction);

  AnglesOfDate(frame, place.Direction, place.RightAscension, place.Declination, place.Longitude, place.Latitude);
  const double ring = planet == Planet::Saturn ? SaturnRingLatitudeSine(tt, geocentric) : 0.0;
  place.Magnitude = PlanetMagnitude(planet, place.PhaseAngle, place.SunDistance, place.Distance, ring);
  return place;
}

}  // namespace

PlanetPlace ApparentPlanetPlace(Planet planet, double tt) {
  return ApparentPlanetPlace(planet, tt, FrameOfDateAt(tt, NutationSeries::Short2000B));
}

namespace {

SkyDirection DirectionOf(const double position[3], const FrameOfDate& frame) {
  SkyDirection sky{};
  double copy[3] = {position[0], position[1], position[2]};
  eraPn(copy, &sky.Distance, sky.Direction);
  AnglesOfDate(frame, sky.Direction, sky.RightAscension, sky.Declination, sky.Longitude, sky.Latitude);
  return sky;
}

}  // namespace

SkyDirection ApparentSunDirection(double tt, const FrameOfDate& frame) {
  double position[3];
  ApparentSunPosition(tt, position);
  return DirectionOf(position, frame);
}

SkyDirection ApparentSunDirection(double, const FrameOfDate& frame, const EarthState& earth) {
  // ERFA's routines take no const arguments.
  double heliocentric[2][3], barycentric[2][3];
  std::copy(&earth.Heliocentric[0][0], &earth.Heliocentric[0][0] + 6, &heliocentric[0][0]);
  std::copy(&earth.Barycentric[0][0], &earth.Barycentric[0][0] + 6, &barycentric[0][0]);
  double position[3];
  ApparentSunPosition(heliocentric, barycentric, position);
  return DirectionOf(position, frame);
}

SkyDirection ApparentMoonDirection(double tt, const FrameOfDate& frame) {
  double position[3];
  ApparentMoonPosition(tt, position);
  return DirectionOf(position, frame);
}

double AngleBetweenDegrees(const double a[3], const double b[3]) {
  double first[3] = {a[0], a[1], a[2]}, second[3] = {b[0], b[1], b[2]};
  return eraSepp(first, second) * ERFA_DR2D;
}

double WrappedDegrees(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

double ApparentSiderealDegrees(double universal, double terrestrial, const FrameOfDate& frame) {
  double rotation[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) rotation[row][column] = frame.Rotation[row][column];
  }
  return eraGst06(universal, 0.0, terrestrial, 0.0, rotation) * ERFA_DR2D;
}

void ToEquatorOfDate(const FrameOfDate& frame, const double gcrs[3], double ofDate[3]) {
  Rotate(frame.Rotation, gcrs, ofDate);
}

void PlacePositionOfDate(double longitude, double latitude, double elevation, double sidereal, double position[3]) {
  double terrestrial[3] = {};
  if (eraGd2gc(ERFA_WGS84, longitude * ERFA_DD2R, latitude * ERFA_DD2R, elevation, terrestrial) != 0) {
    terrestrial[0] = terrestrial[1] = terrestrial[2] = 0.0;
  }
  const double angle = sidereal * ERFA_DD2R;
  const double c = std::cos(angle), s = std::sin(angle);
  const double metresPerAu = ERFA_DAU;
  position[0] = (c * terrestrial[0] - s * terrestrial[1]) / metresPerAu;
  position[1] = (s * terrestrial[0] + c * terrestrial[1]) / metresPerAu;
  position[2] = terrestrial[2] / metresPerAu;
}

double DeltaTDays(double universal) { return DeltaTSeconds(2000.0 + (universal - 2451544.5) / 365.2425) / ERFA_DAYSEC; }

double UniversalJulianDateAtJstMidnight(int year, int month, int day) {
  double base = 0.0, midnight = 0.0;
  eraCal2jd(year, month, day, &base, &midnight);
  return base + midnight - 9.0 / 24.0;
}

}  // namespace nuvelo
