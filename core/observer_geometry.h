#pragma once

#include <optional>

namespace nuvelo {

// Given: T, Julian years since J2000.0.
// Returned: the obliquity of the ecliptic, degrees.
double ObliquityDeg(double T);

// Given: T, Julian years since J2000.0, of an instant whose JST day fraction is f; `longitude`,
//   degrees east.
// Returned: the local sidereal time, degrees, reduced by NormalizeDegrees.
// Notes: the constant holds the nine hours of JST; 360 * f is the turn of the Earth in the elapsed part
//   of the day.
double LocalSiderealDeg(double T, double f, double longitude);

// Given: `elevation`, metres.
// Returned: the dip of the horizon seen from there, degrees.
// Notes: throws CalculationError for a negative elevation.
double HorizonDipDeg(double elevation);

// Returned: the horizontal refraction taken for rising and setting, degrees.
double RefractionDeg();

// Given: `h`, a body's geometric altitude, degrees.
// Returned: the program's refraction term there, degrees: 0.0167 / tan(h′) with h′ = h + 8.6 / (h + 4.4).
// Notes: throws CalculationError at h = -4.4, where the formula divides by zero.
double AltitudeRefractionDeg(double h);

struct EquatorialPosition {
  double RightAscension;  // degrees, 0..360
  double Declination;     // degrees
};

// Given: ecliptic longitude `lambda` and latitude `beta`, the obliquity `epsilon`, all degrees.
// Returned: the equatorial coordinates; empty where the right ascension is undefined (the body towards a
//   celestial pole, where its formula divides by zero).
std::optional<EquatorialPosition> EclipticToEquatorial(double lambda, double beta, double epsilon);

// Given: a body's declination `delta` and hour angle `hourAngle`, the latitude `phi`, all degrees.
// Returned: its geometric altitude seen from there, degrees; empty where the arc sine leaves its domain.
std::optional<double> GeometricAltitudeDeg(double delta, double phi, double hourAngle);

struct HorizontalPosition {
  double Azimuth;   // degrees in [0, 360), from north through east
  double Altitude;  // degrees, refraction term included
};

// Given: a body's declination `delta`, the latitude `phi`, and two hour angles (all degrees): `hn`
//   enters only the numerator of the azimuth, `hd` its denominator and the altitude.
// Returned: the body's azimuth and refracted altitude.
// Notes: throws CalculationError where the platform would divide by zero (the azimuth's denominator is
//   0, or the geometric altitude is exactly -4.4) or the altitude's arc sine leaves its domain.
HorizontalPosition AzimuthAndAltitude(double delta, double phi, double hn, double hd);

struct TokyoDatumPlace {
  double Longitude;
  double Latitude;
};

// Given: an entered world geodetic longitude and latitude, decimal degrees.
// Returned: the same place on the Tokyo datum.
TokyoDatumPlace ToTokyoDatum(double longitudeWgs, double latitudeWgs);

}  // namespace nuvelo
