#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calendar/moon_phases.h"
#include "calendar/named_degrees.h"

namespace nuvelo {

// The calendar's events from the precise positions (apparent_longitudes.h). Instants are Julian dates
// in TT; JstMinuteOf (core/jst_minute.h) gives the date and minute they are printed with.

// Given: a whole `degree` of the sun's apparent longitude.
// Returned: the national almanac's name of it (kNamedDegrees): the solar term's name, "土用の入り", "入梅"
//   or "半夏生"; the empty text for any other degree.
std::string_view AlmanacDegreeName(int degree);

// An instant where the sun's apparent longitude reaches a whole degree.
struct SunCrossing {
  double Instant;  // Julian date, TT
  int Degree;      // 0 to 359
};

// An instant of one of the moon's four principal phases.
struct PhaseInstant {
  double Instant;  // Julian date, TT
  MoonPhase Phase;
};

// Given: a whole `degree` of the sun's apparent longitude; a `guess` within about 90 days of it.
// Returned: the instant nearest `guess` where the sun's apparent longitude is `degree`.
// Notes: a secant search closed in to a step below 0.00001 day (0.9 s) with the IAU 2000B nutation,
//   then one Newton step with the IAU 2000A frame of date. Throws CalculationError if the search does
//   not settle.
double SunLongitudeInstant(int degree, double guess);

// Given: a `phase`; a `guess` within about 7 days of it.
// Returned: the instant nearest `guess` where the moon's apparent elongation is the phase's (0, 90, 180
//   or 270 degrees).
// Notes: the search of SunLongitudeInstant.
double PrecisePhaseInstant(MoonPhase phase, double guess);

// Given: a `phase`; a `guess` within about 7 days of it.
// Returned: the instant nearest `guess` of the phase as PhasesBetween lists it (within a few units of the
//   last place of PrecisePhaseInstant's), for a search that only starts from the phase.
double PhaseInstantNear(MoonPhase phase, double guess);

// Given: the span `from` <= instant < `to`; the `degrees` wanted.
// Returned: every crossing of each of them in the span, in time order.
// Notes: each instant is SunLongitudeInstant's within 0.07 s (the close-in's IAU 2000B nutation), so it
//   prints the same minute (JstMinuteOf); within 0.25 s of where that minute turns, or of the span's
//   ends, it is settled with the IAU 2000A series and is that instant to a few units of the last place.
std::vector<SunCrossing> SunCrossingsBetween(double from, double to, std::span<const int> degrees);

inline constexpr MoonPhase kPrincipalPhases[] = {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon,
                                                 MoonPhase::LastQuarter};

// Given: the span `from` <= instant < `to`; the phases wanted.
// Returned: every instant of those phases in the span, in time order.
// Notes: each instant is PrecisePhaseInstant's to a few units of the last place.
std::vector<PhaseInstant> PhasesBetween(double from, double to, std::span<const MoonPhase> which = kPrincipalPhases);

}  // namespace nuvelo
