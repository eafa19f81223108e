#pragma once

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

enum class SunEventKind { Rise = 1, Set = 2, Transit = 3, Dawn = 4, Dusk = 5 };

// Solves one sun event of the date in `state` by fixed-point iteration on the hour angle (at most 11
// passes) and stores its time with the azimuth (the transit: with the altitude) in `result`.
// The event time is the trial instant of the last pass: the last correction is not added.
// Leaves the values of the last pass in `state`.
// Throws CalculationError where the sun never reaches the event's altitude on the date (the transit
// fails where sunrise fails) or the elevation is negative.
void SolveSunEvent(CalcState& state, DayResult& result, SunEventKind kind);

// Sunrise, sunset, transit, dawn and dusk, solved in that order.
void ComputeSunEvents(CalcState& state, DayResult& result);

}  // namespace nuvelo
