#pragma once

#include <cmath>
#include <optional>

#include "core/constants.h"

namespace nuvelo {

// Given: x, degrees.
// Returned: the exact remainder of x after whole turns taken toward zero, as fmod(x, 360) gives it.
// Notes: without fmod's bit-by-bit division. Below 2^47 turns q * 360 is exact, and x - q * 360 is
//   exact whenever q is the right quotient or one off (the difference then lies within two turns and on
//   the grid of x); the quotient from the rounded product is at most one off and is corrected.
inline double RemainderOfTurns(double x) {
  if (!(std::fabs(x) < 5.0e16)) return std::fmod(x, 360.0);
  const double q = std::trunc(x * (1.0 / 360.0));
  double r = x - q * 360.0;
  if (x > 0.0) {
    if (r < 0.0) {
      r = x - (q - 1.0) * 360.0;
    } else if (r >= 360.0) {
      r = x - (q + 1.0) * 360.0;
    }
  } else {
    if (r > 0.0) {
      r = x - (q + 1.0) * 360.0;
    } else if (r <= -360.0) {
      r = x - (q - 1.0) * 360.0;
    }
  }
  return r;
}

// Given: x, degrees.
// Returned: x reduced by whole turns: above 360 into (0, 360], so 360 and 720 both give 360; below 0
//   into [0, 360); 0 to 360 unchanged.
// Notes: an exact remainder, so it costs the same for 10 degrees and for the moon's arguments of
//   millions of degrees at the end of 2100. Adding or subtracting 360 turn by turn is exact until the
//   last step, so this is the value repeated subtraction reaches, and the last step rounds the same way.
inline double NormalizeDegrees(double x) {
  if (x > 360.0) {
    const double r = RemainderOfTurns(x);
    return r == 0.0 ? 360.0 : r;
  }
  if (x < 0.0) {
    const double r = RemainderOfTurns(x);
    return r < 0.0 ? r + 360.0 : 0.0;
  }
  return x;
}

// Given: x, degrees.
// Returned: NormalizeDegrees(x) in radians: the argument of every periodic term of the sun and moon
//   series.
inline double NormalizedRadians(double x) { return NormalizeDegrees(x) * kRadiansPerDegree; }

// Given: x, degrees.
// Returned: its sine, cosine and tangent.
double SinDegrees(double x);
double CosDegrees(double x);
double TanDegrees(double x);

// Given: x.
// Returned: its arc tangent in degrees (principal value, -90 to 90).
double ArcTanDegrees(double x);

// Given: x.
// Returned: its arc sine and arc cosine in degrees; empty where 1 - x*x is negative (or x is not a
//   number): the body does not reach that altitude, which the caller reports with its own words.
// Notes: taken as two-argument arc tangents: arcsin x = atan2(x, sqrt(1 - x*x)),
//   arccos x = atan2(sqrt(1 - x*x), x).
std::optional<double> ArcSinDegrees(double x);
std::optional<double> ArcCosDegrees(double x);

}  // namespace nuvelo
