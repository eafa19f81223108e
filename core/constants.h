#pragma once

#include <numbers>

// The fixed constants of the computation, each written once, with its unit and what it means. A
// constant that a formula holds as one of its coefficients (the series, the obliquity, the sidereal
// time, the refraction term) stays in its formula; a search's own steps and tolerances stay with
// the search.

namespace nuvelo {

// --- Angles and time ------------------------------------------------------------------------------

// Radians per degree: degrees become radians by it, arc functions come back to degrees by dividing.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Seconds in a day (s/d).
inline constexpr double kSecondsPerDay = 86400.0;
// Minutes in a day (min/d).
inline constexpr int kMinutesPerDay = 24 * 60;
// Days in a Julian year (d): ElapsedYears counts these.
inline constexpr double kDaysPerJulianYear = 365.25;
// Julian date of J2000.0, 2000 January 1, 12:00 TT (d).
inline constexpr double kJ2000 = 2451545.0;
// Julian date of 1970-01-01 0:00, the origin of the civil day count DaysFromCivil (d).
inline constexpr double kJulianDateOfCivilOrigin = 2440587.5;
// Japan Standard Time ahead of universal time (d): nine hours.
inline constexpr double kJstOffsetDays = 9.0 / 24.0;
// The meridian of Japan Standard Time, degrees east: the sun's mean transit there is at 12:00 JST.
inline constexpr double kJstMeridian = 135.0;

// --- The years the program computes ---------------------------------------------------------------

// The first and the last year (Gregorian) of every date input, run, almanac and eclipse list.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 2100;

// --- The designed horizon and targets of the sun's and the moon's events --------------------------

// The horizontal refraction taken for rising and setting (degrees), marginally under 35′08″.
inline constexpr double kHorizontalRefraction = 0.5855555;
// The dip of the horizon per square root of the elevation (degrees per √m): dip = 0.0353333 √e.
inline constexpr double kDipPerRootMetre = 0.0353333;
// The sun's horizontal parallax at one astronomical unit (degrees); divided by the distance in au.
inline constexpr double kSunParallaxAtOneAu = 0.00244282;
// The sun's semi-diameter at one astronomical unit (degrees); divided by the distance in au.
inline constexpr double kSunSemiDiameterAtOneAu = 0.2669944;
// The moon's radius in equatorial earth radii: its semi-diameter over its horizontal parallax, for the
// size of its disc in the planner.
inline constexpr double kMoonRadiusInEarthRadii = 0.272481;
// Dawn and dusk: the depression of the sun's centre below the horizon (degrees), 7°21′40″.
inline constexpr double kTwilightDepression = 7.361111;
// The moon's mean rate of hour angle (degrees per day): the moon solver's step divides by it.
inline constexpr double kMoonHourAngleRate = 347.8;
// The mean daily gain of the moon's elongation from the sun (degrees per day): the moon age's step.
inline constexpr double kElongationPerDay = 12.1908;
// The lowest geometric altitude (degrees) at which the refraction term is taken for a transit: below
// it the term divides by a value near zero (h + 4.4) and means nothing. A transit further below the
// horizon (on a date the body does not rise) is given at its geometric altitude.
inline constexpr double kLowestRefractedAltitude = -4.0;

// --- The day's details: altitudes of the sun's centre (degrees), geometric, from the horizon lowered
// by the dip, as dawn and dusk are ---------------------------------------------------------------

inline constexpr double kCivilTwilightAltitude = -6.0;
inline constexpr double kNauticalTwilightAltitude = -12.0;
inline constexpr double kAstronomicalTwilightAltitude = -18.0;
// Golden hour: the sun from -4 to +6 degrees; blue hour: from -6 to -4 degrees.
inline constexpr double kGoldenHourHighAltitude = 6.0;
inline constexpr double kGoldenHourLowAltitude = -4.0;

// --- Mean motions of the calendar -----------------------------------------------------------------

// The mean synodic month (d).
inline constexpr double kSynodicMonth = 29.530588861;
// The mean tropical year (d).
inline constexpr double kTropicalYear = 365.24219;
// The mean new moon of lunation 0, 2000 January 6, 18:14 TT: days after J2000.0, and as a Julian date.
inline constexpr double kFirstMeanNewMoonDays = 5.09766;
inline constexpr double kFirstMeanNewMoon = kJ2000 + kFirstMeanNewMoonDays;
// The sun's mean longitude at J2000.0 (degrees).
inline constexpr double kMeanSunLongitudeJ2000 = 280.46646;
// The moon's mean argument of latitude at lunation 0 (degrees), and its gain per lunation (degrees).
inline constexpr double kArgumentOfLatitudeAtZero = 160.7108;
inline constexpr double kArgumentOfLatitudePerLunation = 390.67050284;

// --- Sizes for eclipses ---------------------------------------------------------------------------

// The earth's equatorial radius (km) and flattening, WGS 84.
inline constexpr double kEarthRadiusKm = 6378.137;
inline constexpr double kEarthFlattening = 1.0 / 298.257223563;
// The sun's radius (km).
inline constexpr double kSunRadiusKm = 696000.0;
// The moon's radius (earth radii): for the outer contacts of both kinds of eclipse, and its mean
// radius to the valleys of its limb for the inner contacts of a solar eclipse.
inline constexpr double kMoonRadiusOuter = 0.2725076;
inline constexpr double kMoonRadiusInner = 0.2722810;
// The earth's shadow enlarged for its atmosphere: by 1/50 of the shadow's radii (Chauvenet's rule),
// or by 1/100 of the earth's radius (Danjon's rule).
inline constexpr double kChauvenetEnlargement = 1.02;
inline constexpr double kDanjonEnlargement = 1.01;
// The earth's radius at the latitudes the moon passes at, as a fraction of the equatorial one: the
// flattening taken into the moon's parallax in the shadow's size.
inline constexpr double kParallaxFlattening = 0.998340;
// The refraction at the horizon for an eclipse's visibility (degrees), 35′: a body's upper limb is on
// the horizon with its centre this far plus its semidiameter below it.
inline constexpr double kEclipseHorizonRefraction = 35.0 / 60.0;
// The sun's centre at sunrise and sunset with the mean semidiameter and that refraction (degrees), −50′.
inline constexpr double kSunriseCentreAltitude = -50.0 / 60.0;

}  // namespace nuvelo
