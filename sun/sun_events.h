#pragma once

#include <optional>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

enum class SunEventKind { Rise = 1, Set = 2, Transit = 3, Dawn = 4, Dusk = 5 };

// Given: `state` with the date and place; the event's `kind`; what happens where it is `unreached`.
// Returned: in `result`, the event's time with its azimuth (the transit: with its altitude); in `state`,
//   the values of the last pass.
// Notes: fixed-point iteration on the hour angle (at most 11 passes); the event time is the trial
//   instant of the last pass: the last correction is not added. Where the sun never reaches the
//   event's altitude on the date, Fail throws CalculationError (the transit fails where sunrise fails);
//   NoEvent stores -1 for a rise, set, dawn or dusk, and finds the transit all the same (the meridian
//   passage needs no altitude); a transit more than 4° below the horizon has its geometric altitude,
//   without refraction. Throws CalculationError for a negative elevation.
void SolveSunEvent(CalcState& state, DayResult& result, SunEventKind kind,
                   UnreachedEvent unreached = UnreachedEvent::Fail);

// Given: `state` with the date and place; what happens where an event is `unreached`.
// Returned: in `result`, sunrise, sunset, transit, dawn and dusk, solved in that order by SolveSunEvent.
void ComputeSunEvents(CalcState& state, DayResult& result, UnreachedEvent unreached = UnreachedEvent::Fail);

// The rising (morning) or the setting (evening) passage of the sun through an altitude.
enum class SunPassage { Morning, Evening };

// Given: `state` with the date and place; an `altitude` of the sun's centre, degrees (negative below
//   the horizon); the morning or evening `passage`.
// Returned: the hours after 0:00 JST at which the sun's centre passes that altitude, which may lie
//   outside 0..24 when the search settles on the passage of a neighbouring date; empty where the sun
//   does not reach the altitude (on some pass of the search it lies beyond the sun's lowest or highest
//   point of the day) or the search does not settle within its 11 passes. In `state`, the values of
//   the last pass.
// Notes: the geometric altitude seen from the place, without refraction, measured from the horizon
//   lowered by the dip of the place's elevation, as dawn and dusk are (they are this instant for
//   -7.361111 degrees). Found by the search of dawn and dusk, from 3.5 h or 20.5 h, but carried on until
//   its step is below 0.00001 day instead of 0.001 day, so it lies within a second or two of the sun's
//   true passage where the designed dawn and dusk may lie seconds away (over a minute near the arctic
//   circle). Throws CalculationError only for a negative elevation or where the sun's declination
//   cannot be had.
std::optional<double> SunAltitudeCrossing(CalcState& state, double altitude, SunPassage passage);

// Given: as SunAltitudeCrossing.
// Returned: its instant as hours of the date (0 to 24), or -1 where it is empty or outside the date.
double SunAltitudeHour(CalcState& state, double altitude, SunPassage passage);

// Given: `state` with the date and place; the morning or evening `passage`.
// Returned: sunrise or sunset in hours of the date, or -1 where the sun does not rise or set that day,
//   the search does not settle, or it settles outside the date.
// Notes: at the altitude SolveSunEvent takes (the upper limb on the horizon lowered by the dip, with
//   the horizontal refraction) and with the settling of SunAltitudeCrossing: the form for places where
//   the sun may stay up or down all day.
double SunRiseSetHour(CalcState& state, SunPassage passage);

}  // namespace nuvelo
