#pragma once

namespace nuvelo {

// Given: `year`, a Gregorian year with its fraction (2024.5 is about 1 July 2024).
// Returned: ΔT = TT − UT1 there, seconds, for the calendar's precise event times.
// Notes: observed values at 1 January of each year from 1998 to 2026, interpolated linearly; before
//   1998 the 1998 value; after 2026 the long-term parabola of the earth's tidal slowing,
//   32.5 s × ((year − 1825) / 100)², moved to meet the last observed value. The day pipeline's grid
//   keeps its own ΔT (ComputeDayCount).
double DeltaTSeconds(double year);

}  // namespace nuvelo
