#include "calendar/precise_events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "calendar/apparent_longitudes.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/jst_minute.h"
#include "core/roots.h"
#include "sun/sun_position.h"

namespace nuvelo {

namespace {

// The sun's mean daily gain in longitude, degrees.
constexpr double kMeanSunDailyGain = 360.0 / kTropicalYear;
// The search closes in until a step is below this many days (0.9 s); the secant's error is then far
// smaller still.
constexpr double kSettledStep = 1e-5;
constexpr int kSearchPassLimit = 30;
// How far a true phase may lie from its mean instant, days.
constexpr double kPhaseMargin = 1.0;
// How far a true crossing of the sun may lie from its mean guess, days.
constexpr double kGuessMargin = 4.0;

// The error of a search for `what` from `guess` that did not settle.
CalculationError Unsettled(const char* what, double guess) {
  return CalculationError(std::string(what) + "の時刻の探索が収束しません（ユリウス日 " + std::to_string(guess) +
                          "）。");
}

// `degrees` reduced to [-180, 180).
double Wrapped(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

// A secant search (SecantSearch, the slope through the last two instants) for the zero of
// `offset(t, frame)` (degrees, wrapped, rising at about `dailyGain`) from `guess`, in the frame of date
// with the IAU 2000B nutation, until a step is below kSettledStep. A last Newton step with the IAU 2000A
// frame of that instant and the last slope moves it by at most 0.07 s (the two series' Δψ differ by up
// to 0.0026″ over 2000-2100, the most near 2100).
template <typename Offset>
double SettleOn(Offset offset, double guess, double dailyGain, const char* what) {
  const auto closeIn = [&offset](double t) { return offset(t, FrameOfDateAt(t, NutationSeries::Short2000B)); };
  const std::optional<SecantRoot> settled = SecantSearch(closeIn, guess, dailyGain, kSettledStep, kSearchPassLimit);
  if (!settled) throw Unsettled(what, guess);
  return settled->Root -
         offset(settled->Root, FrameOfDateAt(settled->Root, NutationSeries::Full2000A)) / settled->Slope;
}

double PhaseDegree(MoonPhase phase) { return 90.0 * static_cast<int>(phase); }

// The search of a list stops closing in on the designed sun once a step is below this many days (2.4
// hours): from the mean guess that is two values, and the secant's end lies within 90 s of the instant
// for a phase and within five minutes for the sun (the designed sun's own error; the worst seen over
// 2000-2100), where the sun carried from it (SunNearInstant) is still the direct sun.
constexpr double kRoughStep = 0.1;

// The sun's apparent longitude from the designed series (SunPositionAt, good to 0.004 degree over
// 2000-2100), degrees: what a list's search closes in with before any sum of the earth's series.
double DesignedSunLongitude(double tt) { return SunPositionAt((tt - kJ2000) / kDaysPerJulianYear).Longitude; }

// The IAU 2000B nutation in longitude stays within 2.6 mas of the IAU 2000A series over 2000-2100 (the
// worst seen every 0.37 day, near 2099), and the sun, at least 0.953 degree a day, crosses that in
// 0.066 s: a solar term closed in with 2000B lies that close to the full series' instant. It is settled
// with the full series where it lies within this many seconds, near four times that, of a half minute
// where its printed minute turns (SecondsFromMinuteRounding) or of its list's span's ends.
constexpr double kFullSeriesMargin = 0.25;

// An instant of a list (PhasesBetween, SunCrossingsBetween), in three stages, each started where the
// one before ended and with its slope:
// - `rough(t)` on the designed sun, a secant search from `guess` until a step is below kRoughStep;
// - `near(t, frame, sun)` with the sun carried from one sum of the earth's series at that instant
//   (SunNearInstant), which within its few minutes is the direct sun to the series' own noise, in the
//   frame of date with nutation `closeIn`, until a step is below kSettledStep (SettleOn's close-in);
// - where `settles(instant)` holds, one Newton step on `near` in the IAU 2000A frame, as SettleOn
//   settles.
// So one sum of the earth's series in place of about six; a search settled with 2000A, or one that
// needs no nutation, lands on the direct search's instant to within a few units of the last place
// (0.00004 s each).
template <typename Rough, typename Near, typename Settles>
double SettleListed(Rough rough, Near near, double guess, double dailyGain, NutationSeries closeIn, Settles settles,
                    const char* what) {
  const std::optional<SecantRoot> nearby = SecantSearch(rough, guess, dailyGain, kRoughStep, kSearchPassLimit);
  if (!nearby) throw Unsettled(what, guess);
  const SunNearInstant sun(nearby->Root);
  const auto closingIn = [&near, &sun, closeIn](double t) { return near(t, FrameOfDateAt(t, closeIn), sun); };
  const std::optional<SecantRoot> settled =
      SecantSearch(closingIn, nearby->Root, nearby->Slope, kSettledStep, kSearchPassLimit);
  if (!settled) throw Unsettled(what, guess);
  if (!settles(settled->Root)) return settled->Root;
  return settled->Root -
         near(settled->Root, FrameOfDateAt(settled->Root, NutationSeries::Full2000A), sun) / settled->Slope;
}

// A solar term of the span `from` to `to`: the full nutation series only where the instant's printed
// minute or its place in the span could turn on it (kFullSeriesMargin).
double ListedSunCrossing(int degree, double guess, double from, double to) {
  const auto settles = [from, to](double t) {
    return SecondsFromMinuteRounding(t) < kFullSeriesMargin ||
           std::min(std::abs(t - from), std::abs(t - to)) * kSecondsPerDay < kFullSeriesMargin;
  };
  return SettleListed([degree](double t) { return Wrapped(DesignedSunLongitude(t) - degree); },
                      [degree](double t, const FrameOfDate& frame, const SunNearInstant& sun) {
                        return Wrapped(sun.Longitude(t, frame) - degree);
                      },
                      guess, kMeanSunDailyGain, NutationSeries::Short2000B, settles, "太陽黄経");
}

// A phase needs no nutation at all: it is a difference of two longitudes of date (FrameOfDate), and its
// close-in settles it.
double ListedPhaseInstant(MoonPhase phase, double guess) {
  const double target = PhaseDegree(phase);
  return SettleListed(
      [target](double t) {
        const double moon = ApparentMoonLongitude(t, FrameOfDateAt(t, NutationSeries::None));
        return Wrapped(moon - DesignedSunLongitude(t) - target);
      },
      [target](double t, const FrameOfDate& frame, const SunNearInstant& sun) {
        return Wrapped(ApparentMoonElongation(t, frame, sun) - target);
      },
      guess, 360.0 / kSynodicMonth, NutationSeries::None, [](double) { return false; }, "月の位相");
}

}  // namespace

std::string_view AlmanacDegreeName(int degree) {
  const NamedDegree* named = NamedDegreeOf(degree);
  return named != nullptr ? named->AlmanacName : std::string_view{};
}

double SunLongitudeInstant(int degree, double guess) {
  return SettleOn(
      [degree](double t, const FrameOfDate& frame) { return Wrapped(ApparentSunLongitude(t, frame) - degree); }, guess,
      kMeanSunDailyGain, "太陽黄経");
}

double PrecisePhaseInstant(MoonPhase phase, double guess) {
  const double target = PhaseDegree(phase);
  return SettleOn(
      [target](double t, const FrameOfDate& frame) { return Wrapped(ApparentMoonElongation(t, frame) - target); },
      guess, 360.0 / kSynodicMonth, "月の位相");
}

double PhaseInstantNear(MoonPhase phase, double guess) { return ListedPhaseInstant(phase, guess); }

std::vector<SunCrossing> SunCrossingsBetween(double from, double to, std::span<const int> degrees) {
  std::vector<SunCrossing> crossings;
  // The mean longitude guesses each crossing within about two days (the equation of centre).
  const double meanAtStart = kMeanSunLongitudeJ2000 + kMeanSunDailyGain * (from - kJ2000);
  for (const int degree : degrees) {
    double guess = from + std::fmod(std::fmod(degree - meanAtStart, 360.0) + 360.0, 360.0) / kMeanSunDailyGain;
    // A true crossing lies within about three days of its mean guess; the year before is tried too,
    // for a degree the sun has nearly reached at `from`.
    for (guess -= kTropicalYear; guess < to + kGuessMargin; guess += kTropicalYear) {
      if (guess < from - kGuessMargin) continue;
      const double instant = ListedSunCrossing(degree, guess, from, to);
      if (instant >= from && instant < to) crossings.push_back({instant, degree});
    }
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const SunCrossing& a, const SunCrossing& b) { return a.Instant < b.Instant; });
  return crossings;
}

std::vector<PhaseInstant> PhasesBetween(double from, double to, std::span<const MoonPhase> which) {
  std::vector<PhaseInstant> phases;
  // A true phase lies within about 15 hours of its mean instant; a lunation's margin covers it.
  const int first = static_cast<int>(std::floor((from - kFirstMeanNewMoon) / kSynodicMonth)) - 1;
  const int last = static_cast<int>(std::floor((to - kFirstMeanNewMoon) / kSynodicMonth)) + 1;
  for (int lunation = first; lunation <= last; ++lunation) {
    for (const MoonPhase phase : which) {
      const double mean = kFirstMeanNewMoon + kSynodicMonth * (lunation + static_cast<int>(phase) / 4.0);
      if (mean < from - kPhaseMargin || mean >= to + kPhaseMargin) continue;
      const double instant = ListedPhaseInstant(phase, mean);
      if (instant >= from && instant < to) phases.push_back({instant, phase});
    }
  }
  std::sort(phases.begin(), phases.end(),
            [](const PhaseInstant& a, const PhaseInstant& b) { return a.Instant < b.Instant; });
  return phases;
}

}  // namespace nuvelo
