#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nuvelo {

// The searches the computation runs for an instant where a smooth function of time reaches zero or its
// least value, each written once. The designed solvers of the sun's and the moon's events and the
// moon's age keep their own fixed-point iterations: there the iteration is the designed operation.

// The end of a false-position search: the bracket [Low, High] that holds the zero, and the zero of the
// secant through its two ends (the function's values there as the search last took them). Low, High
// and Estimate are one instant when the function was exactly zero at a trial point.
struct RootBracket {
  double Low;
  double High;
  double Estimate;
  double Midpoint() const { return (Low + High) / 2.0; }
};

// Where false position puts its trial point in a bracket [a, b] with values fa, fb. The two forms are
// the same line through (a, fa) and (b, fb) but round differently in the last bits; each search keeps
// the form its printed values were made with.
enum class TrialPoint {
  Weighted,  // (a·fb − b·fa) / (fb − fa): the eclipses' contacts
  FromHigh,  // b − fb·(b − a) / (fb − fa): the moon's crossings of the horizon in the day's details
};

// Given: `f`, and a bracket a < b with its values fa = f(a) and fb = f(b) of opposite signs (neither
//   zero); `tolerance`, the width at which the bracket is narrow enough; `passLimit`; the `form` of
//   the trial point.
// Returned: the bracket after false position with the Illinois step (a side kept twice running has its
//   value halved, so both sides close in), stopped once b − a <= tolerance or after `passLimit` trial
//   points, or at a trial point where f is exactly zero; Estimate is the trial point of the last
//   bracket.
template <typename F>
RootBracket FalsePosition(F f, double a, double fa, double b, double fb, double tolerance, int passLimit,
                          TrialPoint form = TrialPoint::Weighted) {
  const auto trial = [form](double a, double fa, double b, double fb) {
    return form == TrialPoint::Weighted ? (a * fb - b * fa) / (fb - fa) : b - fb * (b - a) / (fb - fa);
  };
  int side = 0;
  for (int pass = 0; pass < passLimit && std::abs(b - a) > tolerance; ++pass) {
    const double c = trial(a, fa, b, fb);
    const double fc = f(c);
    if (fc == 0.0) return {c, c, c};
    if ((fc > 0.0) == (fb > 0.0)) {
      b = c;
      fb = fc;
      if (side == -1) fa /= 2.0;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb /= 2.0;
      side = 1;
    }
  }
  return {a, b, trial(a, fa, b, fb)};
}

// How a secant search takes the slope of its next step. The two forms settle on the same zero but
// differ in the last bits (and, rarely, in the printed second); each search keeps its own.
enum class SecantSlope {
  // The secant through the last two instants, or the mean rate where it is under a tenth of it (two
  // values equal to the last bit, or a wrapped angle); the step that settles is taken after f is had
  // at the instant before it: the precise engine's solar terms and phases.
  LastTwo,
  // The change of f over the step just taken, divided by that step, or the mean rate where it is not
  // positive; the search ends on a step under `settledStep` before f is had at its end: the moon's
  // phases of the designed series.
  OverStep,
};

// The end of a secant search: the instant it settled on and the slope that gave its last step.
struct SecantRoot {
  double Root;
  double Slope;
};

// Given: `f`, a function of time rising through zero at about `meanRate` (per day) near `guess`;
//   `settledStep`, the step below which the search has settled; `passLimit`; the `form` of the slope.
// Returned: the zero near `guess` (the instant after the step that settled), with the slope of that
//   step for a last Newton step of the caller's own; nothing when no step is below `settledStep`
//   within `passLimit` passes.
// Notes: the first step is −f(guess) / meanRate, each later one −f / slope.
template <typename F>
std::optional<SecantRoot> SecantSearch(F f, double guess, double meanRate, double settledStep, int passLimit,
                                       SecantSlope form = SecantSlope::LastTwo) {
  double t0 = guess;
  double f0 = f(t0);
  if (form == SecantSlope::OverStep) {
    double slope = meanRate;
    double step = -f0 / slope;
    for (int pass = 0; pass < passLimit; ++pass) {
      const double next = t0 + step;
      if (std::abs(step) < settledStep) return SecantRoot{next, slope};
      const double fNext = f(next);
      const double gain = (fNext - f0) / step;
      slope = gain > 0.0 ? gain : meanRate;
      step = -fNext / slope;
      t0 = next;
      f0 = fNext;
    }
    return std::nullopt;
  }
  double t1 = t0 - f0 / meanRate;
  for (int pass = 0; pass < passLimit; ++pass) {
    const double f1 = f(t1);
    const double secant = (f1 - f0) / (t1 - t0);
    const double slope = std::abs(secant) > meanRate * 0.1 ? secant : meanRate;
    const double step = -f1 / slope;
    t0 = t1;
    f0 = f1;
    t1 += step;
    if (std::abs(step) < settledStep) return SecantRoot{t1, slope};
  }
  return std::nullopt;
}

// Given: `coarse`, a cheap stand-in for `f` that never differs from it by more than half of `guard`;
//   then the arguments of MinimumOf.
// Returned: exactly what MinimumOf(f, a, b, tolerance) returns. The trial points of a golden section
//   follow from a and b and the choices alone, so each choice is made on `coarse` where its two values
//   differ by more than `guard` (f cannot choose otherwise there), and on f's own values where they do
//   not: f is taken only at the trial points of such choices, each once. Near the least value, where f's
//   values differ by little more than their own rounding, the choices are f's own; where the function
//   falls to its least value at a steep angle they stay clear to the end and f is hardly taken.
template <typename Coarse, typename F>
double MinimumOf(Coarse coarse, double guard, F f, double a, double b, double tolerance) {
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  // A trial point's value from `coarse`, and from `f` once a choice has needed it (NaN until then).
  struct Trial {
    double StandIn;
    double Fine;
  };
  const auto trial = [&coarse](double t) { return Trial{coarse(t), std::numeric_limits<double>::quiet_NaN()}; };
  const auto fine = [&f](double t, Trial& at) {
    if (std::isnan(at.Fine)) at.Fine = f(t);
    return at.Fine;
  };
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  Trial tc = trial(c), td = trial(d);
  while (b - a > tolerance) {
    const bool lowerAtC =
        std::abs(tc.StandIn - td.StandIn) > guard ? tc.StandIn < td.StandIn : fine(c, tc) < fine(d, td);
    if (lowerAtC) {
      b = d;
      d = c;
      td = tc;
      c = b - ratio * (b - a);
      tc = trial(c);
    } else {
      a = c;
      c = d;
      tc = td;
      d = a + ratio * (b - a);
      td = trial(d);
    }
  }
  return (a + b) / 2.0;
}

// Given: `f`, a function with one minimum in [a, b]; `tolerance`.
// Returned: the middle of the bracket once it is no wider than `tolerance`.
// Notes: golden-section search: one new value of f per pass, the bracket shrinking by 0.618 each time.
template <typename F>
double MinimumOf(F f, double a, double b, double tolerance) {
  // Every choice on f's own values: a stand-in that is never clear of them.
  return MinimumOf([](double) { return 0.0; }, std::numeric_limits<double>::infinity(), f, a, b, tolerance);
}

// Where a golden section (MinimumOf) lands, told from a stand-in without running it: the interval that
// holds its result, and how far the function's value there may lie from the stand-in's at its least.
struct LeastBracket {
  double Early;
  double Late;
  double Spread;  // either way
};

// Given: `standIn`, within half of `guard` of a function f that curves upward in [a, b] (a convex function
//   plus a noise under a tenth of `guard`); `least`, an instant where the stand-in is low (its own
//   least); the bracket [a, b] and the `tolerance` of the search MinimumOf(f, a, b, tolerance); the
//   widths either side of `least` to try, from `firstWidth` in steps of a quarter up to `lastWidth`.
// Returned: where that search lands, or nothing where no width shows it within the bracket.
// Notes: golden section keeps the least value it has taken, and drops the part of its bracket that holds
//   the true least only where two of its values differ by less than their noise ε; on a convex function
//   it then ends within its tolerance of the true least, or where the true value is within 5.3 ε of the
//   least value. Where the stand-in rises by more than 5 guards (over the 7.3 ε of the stand-in that such
//   a rise needs) either side of `least`, the true least, and so the search's result, lies between.
template <typename StandIn>
std::optional<LeastBracket> LeastOfSearch(StandIn standIn, double guard, double least, double a, double b,
                                          double tolerance, double firstWidth, double lastWidth) {
  constexpr double kRise = 5.0;
  const double floor = standIn(least);
  for (double width = firstWidth; width <= lastWidth; width *= 1.25) {
    const double before = standIn(least - width) - floor, after = standIn(least + width) - floor;
    if (before <= kRise * guard || after <= kRise * guard) continue;
    const double early = least - width - 2.0 * tolerance, late = least + width + 2.0 * tolerance;
    if (early < a || late > b) return std::nullopt;
    // Within the interval the function is highest at one of its ends.
    const double highest = std::max({before, after, standIn(early) - floor, standIn(late) - floor});
    return LeastBracket{early, late, highest + 3.0 * guard};
  }
  return std::nullopt;
}

// Given: `coarse`, a value within half of `guard` of what `fine` returns.
// Returned: whether fine's value is positive: coarse's answer where it lies farther than `guard` from
//   zero, else fine's own.
template <typename Fine>
bool IsPositive(double coarse, double guard, Fine fine) {
  if (std::abs(coarse) > guard) return coarse > 0.0;
  return fine() > 0.0;
}

}  // namespace nuvelo
