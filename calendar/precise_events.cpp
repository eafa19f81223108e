#include "calendar/precise_events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "calendar/apparent_longitudes.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/roots.h"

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

// `degrees` reduced to [-180, 180).
double Wrapped(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

// A secant search (SecantSearch, the slope through the last two instants) for the zero of
// `offset(t, frame)` (degrees, wrapped, rising at about `dailyGain`) from `guess`, in the frame of date
// with the IAU 2000B nutation, until a step is below kSettledStep. A last Newton step with the IAU 2000A
// frame of that instant and the last slope moves it by at most a few milliseconds (the two series
// differ by under 0.001″).
template <typename Offset>
double SettleOn(Offset offset, double guess, double dailyGain, const char* what) {
  const auto closeIn = [&offset](double t) { return offset(t, FrameOfDateAt(t, NutationSeries::Short2000B)); };
  const std::optional<SecantRoot> settled = SecantSearch(closeIn, guess, dailyGain, kSettledStep, kSearchPassLimit);
  if (!settled) {
    throw CalculationError(std::string(what) + "の時刻の探索が収束しません（ユリウス日 " + std::to_string(guess) +
                           "）。");
  }
  return settled->Root -
         offset(settled->Root, FrameOfDateAt(settled->Root, NutationSeries::Full2000A)) / settled->Slope;
}

double PhaseDegree(MoonPhase phase) { return 90.0 * static_cast<int>(phase); }

// An instant of a list (PhasesBetween, SunCrossingsBetween): the search of SettleOn closed in on
// `nearOffset(t, frame, sun)` with the sun carried from one sum of the earth's series at the guess
// (SunNearInstant), then settled by one Newton step on the direct `offset` in the IAU 2000A frame, as
// SettleOn settles. The close-in lands within a tenth of a second of the instant for a phase and within
// a second for the sun, with a slope true to a few parts in a million, so the step lands on the direct
// search's instant to within a few units of the last place (0.00004 s each): the same printed minute, for
// two sums of the earth's series in place of about six.
template <typename NearOffset>
SecantRoot CloseInListed(NearOffset nearOffset, double guess, double dailyGain, const char* what) {
  const SunNearInstant sun(guess);
  const auto closeIn = [&nearOffset, &sun](double t) {
    return nearOffset(t, FrameOfDateAt(t, NutationSeries::Short2000B), sun);
  };
  const std::optional<SecantRoot> settled = SecantSearch(closeIn, guess, dailyGain, kSettledStep, kSearchPassLimit);
  if (!settled) {
    throw CalculationError(std::string(what) + "の時刻の探索が収束しません（ユリウス日 " + std::to_string(guess) +
                           "）。");
  }
  return *settled;
}

template <typename NearOffset, typename Offset>
double SettleListed(NearOffset nearOffset, Offset offset, double guess, double dailyGain, const char* what) {
  const SecantRoot settled = CloseInListed(nearOffset, guess, dailyGain, what);
  return settled.Root - offset(settled.Root, FrameOfDateAt(settled.Root, NutationSeries::Full2000A)) / settled.Slope;
}

// The elongation from a phase's with the sun carried from one sum of the earth's series (SunNearInstant).
auto NearPhaseOffset(double target) {
  return [target](double t, const FrameOfDate& frame, const SunNearInstant& sun) {
    return Wrapped(ApparentMoonElongation(t, frame, sun) - target);
  };
}

double ListedSunCrossing(int degree, double guess) {
  return SettleListed(
      [degree](double t, const FrameOfDate& frame, const SunNearInstant& sun) {
        return Wrapped(sun.Longitude(t, frame) - degree);
      },
      [degree](double t, const FrameOfDate& frame) { return Wrapped(ApparentSunLongitude(t, frame) - degree); }, guess,
      kMeanSunDailyGain, "太陽黄経");
}

double ListedPhaseInstant(MoonPhase phase, double guess) {
  const double target = PhaseDegree(phase);
  return SettleListed(
      NearPhaseOffset(target),
      [target](double t, const FrameOfDate& frame) { return Wrapped(ApparentMoonElongation(t, frame) - target); },
      guess, 360.0 / kSynodicMonth, "月の位相");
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

double PhaseInstantNear(MoonPhase phase, double guess) {
  return CloseInListed(NearPhaseOffset(PhaseDegree(phase)), guess, 360.0 / kSynodicMonth, "月の位相").Root;
}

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
      const double instant = ListedSunCrossing(degree, guess);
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
