#pragma once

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
