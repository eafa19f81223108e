#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "core/chebyshev.h"

namespace nuvelo {

// The sun's and the moon's apparent geocentric positions (ApparentSunPosition, ApparentMoonPosition)
// kept as Chebyshev series on fixed 4-day intervals counted from J2000, each interval fitted the first
// time a search looks into it and kept while the ephemeris lives. A run owns one and passes it to the
// searches that look at the same days again and again (an eclipse's greatest and its contacts, the
// sampling of a place's view), so that ERFA's series are summed at the nodes only.
//
// Given:   instants, Julian dates in TT.
// Returned: the positions (GCRS, au) within kEphemerisFitBound (radians, in direction and as a fraction
//          of the distance) of ERFA's direct values: about a thousand times finer than any choice a
//          search makes on them, yet not the same bits. A search whose printed result depends on the
//          last bits of its values (a false-position root, the last passes of a minimum) takes the
//          direct values there.
// Notes:   the sun in 7 terms and the moon in 12 per interval; both series reach the noise of ERFA's own
//          sums (about 4e-12 rad for the sun, 6e-11 rad for the moon), so more terms would not be closer.
class PreciseEphemeris {
 public:
  void SunPosition(double terrestrialJulianDate, double position[3]);
  void MoonPosition(double terrestrialJulianDate, double position[3]);

 private:
  static constexpr std::size_t kSunTerms = 7;
  static constexpr std::size_t kMoonTerms = 12;
  struct Interval {
    std::array<ChebyshevSeries<kSunTerms>, 3> Sun;
    std::array<ChebyshevSeries<kMoonTerms>, 3> Moon;
  };
  const Interval& IntervalAt(double terrestrialJulianDate);

  std::unordered_map<std::int64_t, Interval> intervals_;
  std::int64_t lastIndex_ = 0;
  const Interval* last_ = nullptr;
};

// The largest difference, radians, between a fitted position and ERFA's direct one.
inline constexpr double kEphemerisFitBound = 2e-10;

}  // namespace nuvelo
