#pragma once

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

enum class MoonEventKind { Rise = 1, Set = 2, Transit = 3 };

// The event hour of a search that ended outside the date.
inline constexpr double kNoEventHour = 99.0;

// How a moon-event search ended: the trial instant of its last pass (a day fraction, which may lie
// outside 0..1), the number of passes it ran (at most 11), for the transit whether its last pass
// settled on the moon's lower passage of the meridian (an odd number of half turns taken off the
// hour angle) rather than the upper one, and the event hour the search leaves in CalcState.
struct MoonSearchOutcome {
  double FinalDayFraction;
  int Passes;
  bool LowerPassage = false;
  double EventHour = kNoEventHour;  // 24 × FinalDayFraction inside the date, kNoEventHour otherwise
};

// Given: `state` with the date and place; the event's `kind`; `startHour`, the search's first trial
//   instant; what happens where it is `unreached`.
// Returned: how the search ended, with its event hour: 24 * t when the search ended inside the date,
//   99 otherwise (the same in EventHour of `state`); in `result`, the event's time with its azimuth
//   (the transit: with its altitude) when the search settled within 10 passes on an instant inside the
//   date, otherwise -1 for both.
// Notes: fixed-point iteration on the moon's hour angle. Where the moon's centre never reaches the
//   horizon at this latitude (rise and set only), Fail throws CalculationError; NoEvent stores -1 for
//   both and leaves EventHour 99, as for an event outside the date, and gives a transit more than 4°
//   below the horizon at its geometric altitude, without refraction.
MoonSearchOutcome SolveMoonEvent(CalcState& state, DayResult& result, MoonEventKind kind, double startHour,
                                 UnreachedEvent unreached = UnreachedEvent::Fail);

// Given: `state` with the date and place; what happens where an event is `unreached` (SolveMoonEvent).
// Returned: in `result`, moonrise, moonset and the transit with their angles, -1 for one outside the
//   date.
// Notes: moonrise and moonset are searched from 12 h, then the transit from six hours after the
//   moonrise (from 1 h when that passes 24 h). A transit search that settles on the previous or next
//   date's transit is run once more, one mean lunar day later or earlier. A transit inside the date
//   that is the moon's lower passage is searched once more half a mean lunar day away; a second lower
//   passage leaves the date without a transit (-1).
void ComputeMoonEvents(CalcState& state, DayResult& result, UnreachedEvent unreached = UnreachedEvent::Fail);

}  // namespace nuvelo
