#pragma once

#include <string_view>

#include "calendar/apparent_longitudes.h"

namespace nuvelo {

// The planets seen from the earth, Mercury to Neptune, in order from the sun.
enum class Planet { Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune };

inline constexpr Planet kPlanets[] = {Planet::Mercury, Planet::Venus,  Planet::Mars,   Planet::Jupiter,
                                      Planet::Saturn,  Planet::Uranus, Planet::Neptune};
// The planets bright to the eye, whose close approaches and occultations the almanac lists.
inline constexpr Planet kBrightPlanets[] = {Planet::Mercury, Planet::Venus, Planet::Mars, Planet::Jupiter,
                                            Planet::Saturn};

// The searches of the sky's events (the planets' phenomena, close approaches, the meteor showers' maxima)
// close an instant in until its bracket is shorter than this, days (0.9 s), in at most this many
// false-position passes (the brackets of an hour or a day close in within a few).
inline constexpr double kSkySettledDays = 1e-5;
inline constexpr int kSkyRootPasses = 60;

// "水星", "金星", "火星", "木星", "土星", "天王星", "海王星".
std::string_view PlanetName(Planet planet);
// The planet's name in the files' lower-case ASCII: "mercury" … "neptune".
std::string_view PlanetKey(Planet planet);
// Mercury and Venus, whose orbits lie inside the earth's.
bool IsInnerPlanet(Planet planet);

// A planet's apparent place seen from the earth's centre at one instant.
struct PlanetPlace {
  double Direction[3];    // unit vector, GCRS: the apparent direction (light-time, deflection, aberration)
  double RightAscension;  // degrees in [0, 360), true equator and equinox of date
  double Declination;     // degrees
  double Longitude;       // degrees in [0, 360), ecliptic and true equinox of date
  double Latitude;        // degrees
  double Distance;        // au, from the earth when the light left the planet
  double SunDistance;     // au, from the sun at that moment
  double PhaseAngle;      // degrees, sun–planet–earth
  double Magnitude;       // visual magnitude (PlanetMagnitude)
};

// The apparent place of `planet` at `terrestrialJulianDate` (TT; TDB taken as TT) in `frame`
// (FrameOfDateAt of the same instant).
// Given: the planet's heliocentric position at the instant its light left, found by iterating the
// light-time: Mercury's and Venus's from their mean elements with periodic terms (eraPlan94, J2000
// equator), Mars's to Neptune's from VSOP87 (libnova), since eraPlan94 leaves those up to a minute of arc
// out; the earth's heliocentric and barycentric position and velocity (eraEpv00), and the sun's
// barycentric motion over the light-time.
// Returned: the direction deflected by the sun's gravity (eraLdsun), moved by the annual aberration
// (eraAb), and turned to the true equator and ecliptic of date, as the sun's and the moon's longitudes are.
// Notes: the series hold the planets to a few arc seconds over 2000-2100, far inside what a printed minute
// of the phenomena needs.
PlanetPlace ApparentPlanetPlace(Planet planet, double terrestrialJulianDate, const FrameOfDate& frame);
PlanetPlace ApparentPlanetPlace(Planet planet, double terrestrialJulianDate);

// The earth's heliocentric and barycentric position and velocity at one instant (eraEpv00, au and au per
// day): the apparent places of every planet at that instant start from it, so a caller placing several
// planets at one instant sums the earth's series once.
struct EarthState {
  double Heliocentric[2][3];
  double Barycentric[2][3];
};
EarthState EarthStateAt(double terrestrialJulianDate);
// ApparentPlanetPlace with the earth's state `earth` of the same instant (EarthStateAt): the same place.
PlanetPlace ApparentPlanetPlace(Planet planet, double terrestrialJulianDate, const FrameOfDate& frame,
                                const EarthState& earth);

// The apparent longitude (degrees in [0, 360)) of ApparentPlanetPlace with every planet's heliocentric
// position from eraPlan94: far cheaper than VSOP87 for Mars to Neptune, and within kRoughPlanetDegrees of
// ApparentPlanetPlace's over 1990-2110 (the most seen, every 0.73 day, is 0.025°, Saturn's), so that a
// search may find where an event lies with it and settle with the full places. For Mercury and Venus it is
// ApparentPlanetPlace's longitude.
inline constexpr double kRoughPlanetDegrees = 0.1;
double RoughPlanetLongitude(Planet planet, double terrestrialJulianDate, const FrameOfDate& frame,
                            const EarthState& earth);

// The planet's visual magnitude from its phase angle `phaseAngle` (degrees) and its distances from the
// sun and the earth (au); for Saturn also the sine of the earth's latitude above the plane of its rings.
// The formulae of the Astronomical Almanac: Mercury and Venus after Hilton (2005, AJ 129, 2902), the others
// as the Explanatory Supplement to the Astronomical Almanac (1992, table 7.3) gives them, Saturn with the
// rings' term.
double PlanetMagnitude(Planet planet, double phaseAngle, double sunDistance, double earthDistance,
                       double ringLatitudeSine = 0.0);

// The apparent direction (GCRS unit vector) of the sun and of the moon, and their ecliptic longitude and
// latitude of date, degrees.
struct SkyDirection {
  double Direction[3];
  double RightAscension;  // degrees in [0, 360), true equator and equinox of date
  double Declination;
  double Longitude;  // degrees in [0, 360)
  double Latitude;
  double Distance;  // au
};
SkyDirection ApparentSunDirection(double terrestrialJulianDate, const FrameOfDate& frame);
SkyDirection ApparentMoonDirection(double terrestrialJulianDate, const FrameOfDate& frame);
// ApparentSunDirection with the earth's state `earth` of the same instant (EarthStateAt): the same direction.
SkyDirection ApparentSunDirection(double terrestrialJulianDate, const FrameOfDate& frame, const EarthState& earth);

// The angle between two unit vectors, degrees in [0, 180].
double AngleBetweenDegrees(const double a[3], const double b[3]);

// `degrees` reduced to [-180, 180).
double WrappedDegrees(double degrees);

// The Greenwich apparent sidereal time, degrees in [0, 360), at the UT1 Julian date `universal` with the
// TT Julian date `terrestrial` of the same instant (IAU 2006/2000A: eraGst06 with the frame of date).
double ApparentSiderealDegrees(double universal, double terrestrial, const FrameOfDate& frame);

// A GCRS vector turned to the true equator and equinox of date.
void ToEquatorOfDate(const FrameOfDate& frame, const double gcrs[3], double ofDate[3]);

// The place at `longitude` and `latitude` (degrees east and north) and `elevation` (metres) on the WGS 84
// ellipsoid (eraGd2gc), seen from the earth's centre on the true equator and equinox of date, au, at the
// Greenwich apparent sidereal time `sidereal` (degrees).
void PlacePositionOfDate(double longitude, double latitude, double elevation, double sidereal, double position[3]);

// ΔT = TT − UT1 in days at the UT1 Julian date `universal`, the calendar's ΔT (DeltaTSeconds).
double DeltaTDays(double universal);

// The Julian date (UT1) of 0:00 JST of the date.
double UniversalJulianDateAtJstMidnight(int year, int month, int day);

}  // namespace nuvelo
