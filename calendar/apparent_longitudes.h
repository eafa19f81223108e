#pragma once

namespace nuvelo {

// The calendar's precise positions, from ERFA. Instants are Julian dates in TT (TDB is taken as TT:
// they differ by under 2 ms). Longitudes are degrees in [0, 360) on the ecliptic of date, counted
// from the true equinox of date, as the apparent positions of the sun and the moon seen from the
// earth's centre.

// Given: an instant, Julian date in TT.
// Returned: the sun's apparent longitude, degrees in [0, 360).
// Notes: the earth's heliocentric and barycentric position and velocity (eraEpv00), the sun's
//   barycentric motion during the light-time, the annual aberration (eraAb with the earth's barycentric
//   velocity), then frame bias, precession and nutation (IAU 2006/2000A, eraPn06 with eraNut06a) and
//   the true obliquity of date.
double ApparentSunLongitude(double terrestrialJulianDate);

// Given: an instant, Julian date in TT.
// Returned: the moon's apparent longitude, degrees in [0, 360).
// Notes: its geocentric position and velocity (eraMoon98) moved back by the light-time, then the same
//   rotation to the ecliptic of date. The annual aberration is not added: the moon travels with the
//   earth, and the light-time of its geocentric motion is the whole correction.
double ApparentMoonLongitude(double terrestrialJulianDate);

// Given: an instant, Julian date in TT.
// Returned: in `position`, the sun's or the moon's apparent geocentric position in the GCRS, au: the
//   direction the longitudes above are taken from, at the sun's distance when its light left and the
//   moon's distance (eclipses need the sizes and parallaxes as well as the directions).
void ApparentSunPosition(double terrestrialJulianDate, double position[3]);
// The sun's position above from the earth's heliocentric and barycentric position and velocity at the
// instant (eraEpv00's, au and au per day), for a caller that has them.
void ApparentSunPosition(double heliocentric[2][3], double barycentric[2][3], double position[3]);
void ApparentMoonPosition(double terrestrialJulianDate, double position[3]);

// Given: an instant, Julian date in TT.
// Returned: the moon's apparent longitude minus the sun's, degrees in [0, 360): 0 at 朔, 90 at 上弦,
//   180 at 望 and 270 at 下弦.
// Notes: computes the rotation of date once for both bodies.
double ApparentMoonElongation(double terrestrialJulianDate);

// The rotation from the GCRS to the true equator and equinox of date and the true obliquity. The IAU
// 2000A nutation series (1,365 lunisolar and 687 planetary terms) is the costly part of the longitudes
// above; the shortened IAU 2000B series (77 terms) stays near it (its Δψ within 0.0026″ over 2000-2100),
// so a search may close in with that and settle with the full series at the end.
// Without nutation the frame is the mean equator and equinox of date with the mean obliquity: the
// longitudes are then on the ecliptic of date from the mean equinox. The nutation moves the equator
// only, so it adds its Δψ to every longitude of date alike and leaves a difference of two longitudes,
// the moon's elongation, as it is (to the rounding of the sums).
struct FrameOfDate {
  double Rotation[3][3];
  double TrueObliquity;  // radians
};
enum class NutationSeries { Full2000A, Short2000B, None };
// Given: an instant, Julian date in TT; the nutation `series`.
// Returned: the frame of date there.
FrameOfDate FrameOfDateAt(double terrestrialJulianDate, NutationSeries series = NutationSeries::Full2000A);

// Given: an instant, Julian date in TT; the `frame` of date there.
// Returned: the sun's longitude or the moon's elongation above, in that frame.
double ApparentSunLongitude(double terrestrialJulianDate, const FrameOfDate& frame);
double ApparentMoonElongation(double terrestrialJulianDate, const FrameOfDate& frame);
// Given: an instant, Julian date in TT; the `frame` of date there.
// Returned: the moon's apparent longitude (ApparentMoonLongitude) in that frame, degrees in [0, 360).
double ApparentMoonLongitude(double terrestrialJulianDate, const FrameOfDate& frame);

// The sun's apparent longitude near one instant from a single sum of the earth's series there: the earth's
// heliocentric position and velocity carried along its path by the sun's and the moon's pull, then the
// light-time and the aberration as ApparentSunLongitude takes them.
// Given: the instant, Julian date in TT.
// Returned: within a few hundredths of an arcsecond of ApparentSunLongitude a day either side and a few
//   tenths two days away; within a few minutes of the instant the carried terms left out are below
//   1e-15 au, and the longitude is ApparentSunLongitude's to the noise of the earth's series itself
//   (about 1e-12 rad).
class SunNearInstant {
 public:
  explicit SunNearInstant(double terrestrialJulianDate);
  // Given: an instant within a day or two; the `frame` of date there. Returned: degrees in [0, 360).
  double Longitude(double terrestrialJulianDate, const FrameOfDate& frame) const;

 private:
  double Instant;
  double Heliocentric[2][3];
  double Barycentric[2][3];
  double Acceleration[3];
  double Jerk[3];
};

// Given: an instant, Julian date in TT; the `frame` of date there; the `sun` near that instant.
// Returned: the moon's apparent elongation (ApparentMoonElongation) with that sun.
double ApparentMoonElongation(double terrestrialJulianDate, const FrameOfDate& frame, const SunNearInstant& sun);

}  // namespace nuvelo
