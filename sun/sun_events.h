#pragma once

#include <optional>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

enum class SunEventKind { Rise = 1, Set = 2, Transit = 3, Dawn = 4, Dusk = 5 };

// Solves one sun event of the date in `state` by fixed-point iteration on the hour angle (at most 11
// passes) and stores its time with the azimuth (the transit: with the altitude) in `result`.
// The event time is the trial instant of the last pass: the last correction is not added.
// Leaves the values of the last pass in `state`.
// Where the sun never reaches the event's altitude on the date, `unreached` says what happens: Fail
// throws CalculationError (the transit fails where sunrise fails); NoEvent stores -1 for a rise, set,
// dawn or dusk, and finds the transit all the same (the meridian passage needs no altitude); a transit
// more than 4° below the horizon has its geometric altitude, without refraction.
// Throws CalculationError for a negative elevation.
void SolveSunEvent(CalcState& state, DayResult& result, SunEventKind kind,
                   UnreachedEvent unreached = UnreachedEvent::Fail);

// Sunrise, sunset, transit, dawn and dusk, solved in that order.
void ComputeSunEvents(CalcState& state, DayResult& result, UnreachedEvent unreached = UnreachedEvent::Fail);

// The rising (morning) or the setting (evening) passage of the sun through an altitude.
enum class SunPassage { Morning, Evening };

// The instant at which the sun's centre stands `altitude` degrees above the place's horizon (below it
// for a negative altitude) on the date in `state`, rising in the morning or setting in the evening:
// the geometric altitude seen from the place, without refraction, measured from the horizon lowered
// by the dip of the place's elevation, as dawn and dusk are (they are this instant for -7.361111
// degrees). Found by the search of dawn and dusk, from 3.5 h or 20.5 h, but carried on until its step
// is below 0.00001 day instead of 0.001 day, so it lies within a second or two of the sun's true
// passage where the designed dawn and dusk may lie seconds away (over a minute near the arctic circle).
// Gives hours after 0:00 JST, which may lie outside 0..24 when the search settles on the passage of a
// neighbouring date; empty where the sun does not reach the altitude (on some pass of the search the
// altitude lies beyond the sun's lowest or highest point of the day) or the search does not settle
// within its 11 passes. Leaves the values of the last pass in `state`.
// Throws CalculationError only for a negative elevation or where the sun's declination cannot be had.
std::optional<double> SunAltitudeCrossing(CalcState& state, double altitude, SunPassage passage);

// SunAltitudeCrossing as hours of the date (0 to 24), or -1 where it is empty or outside the date.
double SunAltitudeHour(CalcState& state, double altitude, SunPassage passage);

// Sunrise or sunset at the altitude SolveSunEvent takes (the upper limb on the horizon lowered by the
// dip, with the horizontal refraction) and with the settling of SunAltitudeCrossing, in hours of the
// date, or -1 where the sun does not rise or set that day, the search does not settle, or it settles
// outside the date: the form for places where the sun may stay up or down all day.
double SunRiseSetHour(CalcState& state, SunPassage passage);

}  // namespace nuvelo
