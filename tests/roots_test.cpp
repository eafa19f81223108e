#include "core/roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nuvelo {
namespace {

// Both trial-point forms close the bracket on the zero of a curved function, from either side, and stop
// on a trial point where the function is exactly zero.
TEST(FalsePosition, ClosesTheBracketOnTheZero) {
  const auto cube = [](double x) { return x * x * x - 2.0; };
  const auto falling = [](double x) { return 2.0 - x * x * x; };
  const double root = std::cbrt(2.0);
  for (const TrialPoint form : {TrialPoint::Weighted, TrialPoint::FromHigh}) {
    SCOPED_TRACE(static_cast<int>(form));
    for (const auto& f : {+cube, +falling}) {
      const RootBracket r = FalsePosition(f, 1.0, f(1.0), 2.0, f(2.0), 1e-12, 100, form);
      EXPECT_LE(r.Low, root + 1e-15);
      EXPECT_GE(r.High, root - 1e-15);
      EXPECT_LE(r.High - r.Low, 1e-12);
      EXPECT_NEAR(r.Estimate, root, 1e-12);
    }
    // A line through the ends: the first trial point is its zero.
    const auto line = [](double x) { return x - 1.5; };
    const RootBracket exact = FalsePosition(line, 1.0, -0.5, 2.0, 0.5, 1e-12, 100, form);
    EXPECT_EQ(exact.Low, 1.5);
    EXPECT_EQ(exact.High, 1.5);
  }
  // The pass limit ends the search with the bracket it has.
  const RootBracket cut = FalsePosition(cube, 1.0, cube(1.0), 2.0, cube(2.0), 1e-12, 1);
  EXPECT_GT(cut.High - cut.Low, 1e-3);
}

// Both slope forms settle on the zero of a function rising unevenly, and give nothing when the pass
// limit comes first.
TEST(SecantSearch, SettlesOnTheZeroOrGivesNothing) {
  const auto f = [](double t) { return t + 0.3 * std::sin(t) - 1.0; };
  double root = 1.0;
  for (int i = 0; i < 50; ++i) root -= f(root) / (1.0 + 0.3 * std::cos(root));
  for (const SecantSlope form : {SecantSlope::LastTwo, SecantSlope::OverStep}) {
    SCOPED_TRACE(static_cast<int>(form));
    const auto settled = SecantSearch(f, 0.2, 1.0, 1e-9, 30, form);
    ASSERT_TRUE(settled.has_value());
    EXPECT_NEAR(settled->Root, root, 1e-12);
    EXPECT_NEAR(settled->Slope, 1.0 + 0.3 * std::cos(root), 1e-4);
    EXPECT_FALSE(SecantSearch(f, 0.2, 1.0, 1e-9, 1, form).has_value());
  }
}

TEST(MinimumOf, FindsTheLeastValue) {
  EXPECT_NEAR(MinimumOf([](double x) { return (x - 0.3) * (x - 0.3); }, 0.0, 1.0, 1e-9), 0.3, 1e-9);
  EXPECT_NEAR(MinimumOf([](double x) { return std::cos(x); }, 2.0, 4.0, 1e-9), M_PI, 1e-7);
}

// The function's least value carries a ripple like the rounding of a long series, larger than what its
// curve changes by over the last passes, so those passes choose by the ripple; the stand-in has a ripple
// of its own. Led by the stand-in while its choices are clear, the search still ends on the plain
// search's very bits, with fewer values of the function; led by the stand-in to the end it does not.
TEST(MinimumOf, GuardedByAStandInEndsOnThePlainSearchsBits) {
  struct Case {
    double Least, A, B;
  };
  const Case kCases[] = {{0.3, 0.0, 1.0}, {2451545.37, 2451545.07, 2451545.67}, {-4.2, -5.0, -4.0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Least);
    int calls = 0;
    const auto f = [&c, &calls](double x) {
      ++calls;
      return (x - c.Least) * (x - c.Least) + 1e-13 * std::sin(1e9 * x);
    };
    const auto standIn = [&c](double x) { return (x - c.Least) * (x - c.Least) + 2e-13 * std::cos(3e8 * x); };
    const double plain = MinimumOf(f, c.A, c.B, 1e-9);
    const int plainCalls = calls;
    calls = 0;
    const double guarded = MinimumOf(standIn, 1e-12, f, c.A, c.B, 1e-9);
    EXPECT_EQ(guarded, plain);
    EXPECT_LT(calls, plainCalls);
    EXPECT_NE(MinimumOf(standIn, c.A, c.B, 1e-9), plain);
  }
}

// A function that falls to its least value at a steep angle: the stand-in's choices stay clear to the
// end, so the search never takes the function and still ends on the plain search's bits.
TEST(MinimumOf, GuardedByAStandInTakesTheFunctionOnlyForCloseChoices) {
  int calls = 0;
  const auto f = [&calls](double x) {
    ++calls;
    return std::abs(x - 0.3) + 1e-13 * std::sin(1e9 * x);
  };
  const auto standIn = [](double x) { return std::abs(x - 0.3) + 2e-13 * std::cos(3e8 * x); };
  const double plain = MinimumOf(f, 0.0, 1.0, 1e-9);
  calls = 0;
  EXPECT_EQ(MinimumOf(standIn, 1e-12, f, 0.0, 1.0, 1e-9), plain);
  EXPECT_EQ(calls, 0);
}

// Functions that curve upward to their least with a ripple like a long series' rounding, in the three
// shapes an eclipse's distances take (a wide parabola, a hyperbola, a sharp corner), their least moved
// over the bracket; the stand-in carries a ripple of its own up to half the guard. Where LeastOfSearch
// answers, the plain search lands inside its interval with a value within its spread.
TEST(LeastOfSearch, HoldsWhereTheSearchLands) {
  constexpr double kGuard = 1e-9, kTolerance = 1e-7, kA = 10.0, kB = 10.6;
  struct Case {
    const char* Shape;
    double (*Curve)(double);
  };
  const Case kCases[] = {
      {"parabola", [](double x) { return 5e-3 * x * x; }},
      {"hyperbola", [](double x) { return std::sqrt(1e-6 + 1e-3 * x * x); }},
      {"corner", [](double x) { return 3e-3 * std::abs(x); }},
  };
  for (const Case& c : kCases) {
    int answered = 0;
    for (int shift = 0; shift < 40; ++shift) {
      const double centre = 10.2 + 0.00517 * shift;
      SCOPED_TRACE(std::string(c.Shape) + " " + std::to_string(centre));
      const auto f = [&c, centre](double x) { return c.Curve(x - centre) + 5e-11 * std::sin(3e6 * x); };
      const auto standIn = [&f](double x) { return f(x) + 0.5 * kGuard * std::cos(7e5 * x); };
      const double landed = MinimumOf(f, kA, kB, kTolerance);
      const double least = MinimumOf(standIn, kA, kB, kTolerance);
      const std::optional<LeastBracket> bracket = LeastOfSearch(standIn, kGuard, least, kA, kB, kTolerance, 1e-6, 1e-2);
      if (!bracket) continue;
      ++answered;
      EXPECT_LE(bracket->Early, landed);
      EXPECT_GE(bracket->Late, landed);
      EXPECT_LE(std::abs(f(landed) - standIn(least)), bracket->Spread);
    }
    EXPECT_EQ(answered, 40) << c.Shape;
  }
}

// A least at the bracket's end, or a stand-in too flat to rise within the widths tried, answers nothing.
TEST(LeastOfSearch, AnswersNothingItCannotShow) {
  const auto slope = [](double x) { return x; };
  EXPECT_FALSE(LeastOfSearch(slope, 1e-9, 0.0, 0.0, 1.0, 1e-7, 1e-6, 1e-2).has_value());
  const auto flat = [](double x) { return 1e-12 * (x - 0.5) * (x - 0.5); };
  EXPECT_FALSE(LeastOfSearch(flat, 1e-9, 0.5, 0.0, 1.0, 1e-7, 1e-6, 1e-2).has_value());
}

TEST(IsPositive, TrustsTheStandInOnlyClearOfZero) {
  struct Case {
    double StandIn, Fine;
    bool Positive, AsksFine;
  };
  const Case kCases[] = {
      {0.5, -1.0, true, false},    // clear of zero: the stand-in's sign, the fine value never taken
      {-0.5, 1.0, false, false},   //
      {0.05, -0.02, false, true},  // within the guard: the fine value's sign
      {-0.05, 0.02, true, true},   //
      {0.0, 0.0, false, true},     // zero is not positive
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.StandIn);
    bool asked = false;
    EXPECT_EQ(IsPositive(c.StandIn, 0.1,
                         [&] {
                           asked = true;
                           return c.Fine;
                         }),
              c.Positive);
    EXPECT_EQ(asked, c.AsksFine);
  }
}

}  // namespace
}  // namespace nuvelo
