#pragma once

#include <optional>

namespace nuvelo {

// Obliquity of the ecliptic in degrees for T Julian years since J2000.0.
double ObliquityDeg(double T);

// Local sidereal time in degrees, reduced by NormalizeDegrees, for the instant T (Julian years) whose
// JST day fraction is f, at longitude `longitude` (degrees east). The constant holds the nine hours of
// JST; 360 * f is the turn of the Earth in the elapsed part of the day.
double LocalSiderealDeg(double T, double f, double longitude);

// Dip of the horizon in degrees seen from `elevation` metres.
// Throws CalculationError for a negative elevation.
double HorizonDipDeg(double elevation);

// The horizontal refraction taken for rising and setting, degrees.
double RefractionDeg();

// The program's refraction term for a body at geometric altitude `h` (degrees): 0.0167 / tan(h′) with
// h′ = h + 8.6 / (h + 4.4). Throws CalculationError at h = -4.4, where the formula divides by zero.
double AltitudeRefractionDeg(double h);

struct EquatorialPosition {
  double RightAscension;  // degrees, 0..360
  double Declination;     // degrees
};

// Ecliptic longitude `lambda` and latitude `beta` to equatorial coordinates, for the obliquity
// `epsilon` (all degrees). Empty where the right ascension is undefined (the body towards a celestial
// pole, where its formula divides by zero).
std::optional<EquatorialPosition> EclipticToEquatorial(double lambda, double beta, double epsilon);

// The geometric altitude (degrees) of a body at declination `delta` and hour angle `hourAngle` seen from
// latitude `phi`; empty where the arc sine leaves its domain.
std::optional<double> GeometricAltitudeDeg(double delta, double phi, double hourAngle);

struct HorizontalPosition {
  double Azimuth;   // degrees in [0, 360), from north through east
  double Altitude;  // degrees, refraction term included
};

// Azimuth and refracted altitude of a body at declination `delta` seen from latitude `phi`.
// `hn` enters only the numerator of the azimuth, `hd` its denominator and the altitude.
// Throws CalculationError where the platform would divide by zero (the azimuth's denominator is 0,
// or the geometric altitude is exactly -4.4) or the altitude's arc sine leaves its domain.
HorizontalPosition AzimuthAndAltitude(double delta, double phi, double hn, double hd);

struct TokyoDatumPlace {
  double Longitude;
  double Latitude;
};

// The entered world geodetic longitude and latitude (decimal degrees) on the Tokyo datum.
TokyoDatumPlace ToTokyoDatum(double longitudeWgs, double latitudeWgs);

}  // namespace nuvelo
