#pragma once

#include <optional>
#include <vector>

#include "core/calc_state.h"
#include "core/constants.h"
#include "core/day_result.h"

namespace nuvelo {

// Two instants in hours after 0:00 JST of the date, each -1 when it does not fall within the date
// (the sun does not reach the altitude that day, or its passage lies on a neighbouring date).
struct TimeSpan {
  double Begin = -1.0;
  double End = -1.0;
};

// A stretch of the night, in hours after 0:00 JST of the date: past 24 it lies on the next date
// (25.5 is 1:30 of the next date).
struct DarkInterval {
  double Begin = 0.0;
  double End = 0.0;
};

// What a photographer or an observer of the sky plans by, for one date and place; -1, empty or
// nothing wherever the event does not occur, never NaN.
struct DayDetails {
  // Twilights: Begin is the morning instant at which the sun's centre rises through the altitude,
  // End the evening instant at which it sets through it.
  TimeSpan Civil;         // -6°
  TimeSpan Nautical;      // -12°
  TimeSpan Astronomical;  // -18°

  // Golden hour, the sun from -4° to +6°: the morning from -4° rising to +6° rising, the evening from
  // +6° setting to -4° setting. Where the sun stays below +6° all day, the morning's end and the
  // evening's begin are -1.
  TimeSpan GoldenMorning;
  TimeSpan GoldenEvening;
  // Blue hour, the sun from -6° to -4°: the morning from -6° rising to -4° rising, the evening from
  // -4° setting to -6° setting.
  TimeSpan BlueMorning;
  TimeSpan BlueEvening;

  // Sunset minus sunrise as the record gives them (the designed solver, each time to the second the
  // record shows), hours, a whole number of seconds: the difference of the two times a file shows beside
  // it. -1 where either does not occur on the date.
  double DayLengthHours = -1.0;
  // The day length minus that of the previous date, taken the same way, seconds; empty where either is
  // -1.
  std::optional<double> DayLengthChangeSeconds;

  // The night from this date's evening to the next date's morning while the sun's centre is below
  // -18° and the moon's centre below the horizon at which moonrise and moonset are put (refraction and
  // dip included), in time order; empty when there is no such time. Total: the sum of their lengths.
  std::vector<DarkInterval> DarkHours;
  double DarkHoursTotal = 0.0;

  // The moon's lit fraction of the disk, percent (0 to 100), at the moon-age hour and at the date's
  // moon transit (-1 when the date has no transit); waxing: from new moon to full moon, at the
  // moon-age hour.
  double MoonIlluminationAtAgeHour = 0.0;
  double MoonIlluminationAtTransit = -1.0;
  bool MoonWaxing = false;
};

// Given: `state` with the date and place (Observer, DateCode and DayCount set, as ComputeDay leaves
//   them); `day`, the designed result of the same date and place, whose moon transit it takes;
//   `moonAgeHour`, the hour (JST) of the moon's age.
// Returned: the date's details; `state` set to the date, with the values of the last computation.
// Notes: the twilights' instants come from the search of dawn and dusk (SunAltitudeCrossing), the next
//   date's morning the same way; the day length, on this date and the previous one, from the designed
//   sunrise and sunset (SolveSunEvent). For the dark hours the moon's series is summed at three instants
//   of the dark part of the night (five for a night over 14 hours) and interpolated between them; its
//   altitude on that track is sampled every hour and each crossing of its horizon refined to a second.
//   Throws CalculationError, naming the date and the place, where a position cannot be computed (the
//   moon towards a celestial pole) or the elevation is negative.
DayDetails ComputeDayDetails(CalcState& state, const DayResult& day, double moonAgeHour);

}  // namespace nuvelo
