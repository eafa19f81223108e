#pragma once

#include "core/position_memo.h"

namespace nuvelo {

// The observing place on the Tokyo datum: degrees east, degrees north, metres above sea level.
struct Observer {
  double Longitude = 0.0;
  double Latitude = 0.0;
  double Elevation = 0.0;
};

// The one calculation state of the window. The operations of the core read and write it in a fixed
// order; each operation that needs a position at some instant sets DayFraction and ElapsedYears first.
struct CalcState {
  nuvelo::Observer Observer;

  double DateCode = 0.0;      // the date being computed, as year * 10000 + month * 100 + day
  double DayCount = 0.0;      // days from J2000.0 to 0:00 JST of DateCode, on the TT scale
  double DayFraction = 0.0;   // the trial instant, hours after 0:00 JST divided by 24
  double ElapsedYears = 0.0;  // Julian years from J2000.0 to the trial instant

  double SunLongitude = 0.0;  // degrees, last result of SunPosition (reduced by its callers)
  double SunDistance = 0.0;   // astronomical units

  double MoonLongitude = 0.0;  // degrees, last result of MoonPosition (reduced by its callers)
  double MoonLatitude = 0.0;   // degrees
  double MoonParallax = 0.0;   // degrees

  // Final hour of the last moon-event search, or 99 when that search ended outside the date;
  // the moonrise search hands it to the moon-transit search.
  double EventHour = 0.0;

  // The positions already computed, by their instant: SunPosition and MoonPosition look here first.
  PositionMemo<SunPlace, 64> SunMemo;
  PositionMemo<MoonPlace, 64> MoonMemo;
};

}  // namespace nuvelo
