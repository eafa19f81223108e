#include "sun/sun_position.h"

#include <cmath>
#include <numbers>

#include "core/angles.h"
#include "core/periodic_series.h"

namespace nuvelo {

namespace {

// Longitude terms 2 to 19: {rate in degrees per Julian year, phase in degrees, amplitude in degrees}.
// Term 1 has an amplitude that depends on T and is added before them.
// clang-format off
constexpr PeriodicTerm kSunLongitudeTerms[] = {
    {719.981, 355.05, 0.02},   {19.341, 234.95, 0.0048}, {329.64, 247.1, 0.002},
    {4452.67, 297.8, 0.0018},  {0.2, 251.3, 0.0018},     {450.37, 343.2, 0.0015},
    {225.18, 81.4, 0.0013},    {659.29, 132.5, 0.0008},  {90.38, 153.3, 0.0007},
    {30.35, 206.8, 0.0007},    {337.18, 29.8, 0.0006},   {1.5, 207.4, 0.0005},
    {22.81, 291.2, 0.0005},    {315.56, 234.9, 0.0004},  {299.3, 157.3, 0.0004},
    {720.02, 21.1, 0.0004},    {1079.97, 352.5, 0.0003}, {44.43, 329.7, 0.0003},
};
// clang-format on

// Terms 2 to 6 of the base-10 logarithm of the distance: {rate, phase, amplitude in log10 AU}.
// Term 3 has a fixed argument of 90 degrees and adds the constant 0.00003.
// clang-format off
constexpr PeriodicTerm kSunDistanceTerms[] = {
    {719.98, 265.1, 0.000091}, {0.0, 90.0, 0.00003},  {4452.67, 27.8, 0.000013},
    {450.4, 254.0, 0.000007},  {329.6, 156.0, 0.000007},
};
// clang-format on

}  // namespace

SunPlace SunPositionAt(double T) {
  // The mean longitude is the only value reduced; the terms are added to it as they come.
  double longitude = NormalizeDegrees(280.4603 + 360.00769 * T);
  longitude += TermValue(1.9146 - 0.00005 * T, 359.991, 357.538, T);
  longitude = AddPeriodicTerms(longitude, kSunLongitudeTerms, T);

  double logDistance = TermValue(0.007256 - 0.0000002 * T, 359.991, 267.54, T);
  logDistance = AddPeriodicTerms(logDistance, kSunDistanceTerms, T);
  return {longitude, std::exp(logDistance * std::numbers::ln10)};
}

SunPlace SunPosition(CalcState& state) {
  const SunPlace place = state.SunMemo.FindOrCompute(state.ElapsedYears, SunPositionAt);
  state.SunLongitude = place.Longitude;
  state.SunDistance = place.Distance;
  return place;
}

}  // namespace nuvelo
