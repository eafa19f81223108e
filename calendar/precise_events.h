#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calendar/moon_phases.h"
#include "calendar/named_degrees.h"

namespace nuvelo {

// The calendar's events from the precise positions (apparent_longitudes.h). Instants are Julian dates
// in TT; JstMinuteOf (core/jst_minute.h) gives the date and minute they are printed with.

// The national almanac's name of a named degree of the sun's apparent longitude (kNamedDegrees): the
// solar term's name, "土用の入り", "入梅" or "半夏生"; the empty text for any other degree.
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

// The instant nearest `guess` (within about 90 days) where the sun's apparent longitude is `degree`:
// a secant search closed in to a step below 0.00001 day (0.9 s) with the IAU 2000B nutation, then one
// Newton step with the IAU 2000A frame of date.
// Throws CalculationError if the search does not settle.
double SunLongitudeInstant(int degree, double guess);

// The instant nearest `guess` (within about 7 days) where the moon's apparent elongation is the one
// of `phase` (0, 90, 180 or 270 degrees), with the same search.
double PrecisePhaseInstant(MoonPhase phase, double guess);

// Every crossing of each of `degrees` with from <= instant < to, in time order.
std::vector<SunCrossing> SunCrossingsBetween(double from, double to, std::span<const int> degrees);

inline constexpr MoonPhase kPrincipalPhases[] = {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon,
                                                 MoonPhase::LastQuarter};

// Every phase of `which` with from <= instant < to, in time order.
std::vector<PhaseInstant> PhasesBetween(double from, double to, std::span<const MoonPhase> which = kPrincipalPhases);

}  // namespace nuvelo
