#pragma once

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

enum class MoonEventKind { Rise = 1, Set = 2, Transit = 3 };

// How a moon-event search ended: the trial instant of its last pass (a day fraction, which may lie
// outside 0..1), the number of passes it ran (at most 11), and for the transit whether its last pass
// settled on the moon's lower passage of the meridian (an odd number of half turns taken off the
// hour angle) rather than the upper one.
struct MoonSearchOutcome {
  double FinalDayFraction;
  int Passes;
  bool LowerPassage = false;
};

// Searches one moon event of the date in `state` from `startHour` by fixed-point iteration on the
// moon's hour angle. Stores its time with the azimuth (the transit: with the altitude) in `result`
// when the search settled within 10 passes on an instant inside the date, otherwise -1 for both.
// Leaves EventHour in `state`: 24 * t when the search ended inside the date, 99 otherwise.
// Where the moon's centre never reaches the horizon at this latitude (rise and set only), `unreached`
// says what happens: Fail throws CalculationError; NoEvent stores -1 for both and leaves EventHour 99,
// as for an event outside the date, and gives a transit more than 4° below the horizon at its geometric
// altitude, without refraction.
MoonSearchOutcome SolveMoonEvent(CalcState& state, DayResult& result, MoonEventKind kind, double startHour,
                                 UnreachedEvent unreached = UnreachedEvent::Fail);

// Moonrise and moonset searched from 12 h, then the transit searched from six hours after the
// moonrise (from 1 h when that passes 24 h). A transit search that settles on the previous or next
// date's transit is run once more, one mean lunar day later or earlier. A transit inside the date that
// is the moon's lower passage is searched once more half a mean lunar day away; a second lower passage
// leaves the date without a transit (-1). A moonrise or moonset the moon never reaches is handled as
// `unreached` says (SolveMoonEvent).
void ComputeMoonEvents(CalcState& state, DayResult& result, UnreachedEvent unreached = UnreachedEvent::Fail);

}  // namespace nuvelo
