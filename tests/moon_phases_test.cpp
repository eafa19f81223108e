#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/moon_phases.h"
#include "core/constants.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::TokyoAt;

struct Phase {
  double instant;  // days from J2000.0 on the almanac's scale
  std::string name;
};

double InstantOf(int year, int month, int day, double hour) {
  return ComputeDayCount(MakeDateCode(year, month, day)) + hour / 24.0;
}

// Every phase the program finds whose instant lies from 2000-01-01 0:00 to 2101-01-01 0:00 JST.
std::vector<Phase> ProgramPhases2000To2100() {
  const double start = InstantOf(2000, 1, 1, 0);
  const double end = InstantOf(2101, 1, 1, 0);
  CalcState state;
  state.DayCount = start;
  std::vector<Phase> phases;
  for (int lunation = LunationAt(start) - 1; lunation <= LunationAt(end) + 1; ++lunation) {
    for (const MoonPhase phase :
         {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon, MoonPhase::LastQuarter}) {
      const double instant = MoonPhaseInstant(state, lunation, phase);
      if (instant >= start && instant < end) phases.push_back({instant, std::string(MoonPhaseName(phase))});
    }
  }
  std::sort(phases.begin(), phases.end(), [](const Phase& a, const Phase& b) { return a.instant < b.instant; });
  return phases;
}

std::vector<Phase> ReferencePhases() {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/phases_2000-2100_jst.txt");
  std::vector<Phase> phases;
  for (std::string line; std::getline(in, line);) {
    int year, month, day, hour, minute, second;
    char name[16];
    if (std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d %15s", &year, &month, &day, &hour, &minute, &second, name) != 7) {
      ADD_FAILURE() << "unreadable line: " << line;
      continue;
    }
    phases.push_back({InstantOf(year, month, day, hour + minute / 60.0 + second / 3600.0), name});
  }
  return phases;
}

// Every phase of 2000-2100 against a high-precision ephemeris (tests/fixtures/README.md): the same
// phases in the same order, each within 3 minutes. The sun and moon series themselves are good to
// about 2 minutes in the phase times; the search adds under a second.
TEST(MoonPhaseInstant, EveryPhaseOf2000To2100WithinThreeMinutesOfTheReference) {
  const std::vector<Phase> reference = ReferencePhases();
  const std::vector<Phase> program = ProgramPhases2000To2100();
  ASSERT_EQ(reference.size(), 4997u);
  ASSERT_EQ(program.size(), reference.size());
  double worst = 0.0;
  std::size_t worstIndex = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(program[i].name, reference[i].name) << "phase " << i;
    const double difference = (program[i].instant - reference[i].instant) * kSecondsPerDay;
    EXPECT_LE(std::fabs(difference), 180.0) << "phase " << i << " " << reference[i].name;
    if (std::fabs(difference) > std::fabs(worst)) {
      worst = difference;
      worstIndex = i;
    }
  }
  RecordProperty("worst_difference_seconds", std::to_string(worst));
  std::printf("worst phase difference: %.1f s (%s, reference line %zu)\n", worst, reference[worstIndex].name.c_str(),
              worstIndex + 1);
}

// Published times of eclipse new and full moons (the conjunction and opposition in ecliptic
// longitude), UT + 9 h, as the phase tables of the moon (F. Espenak) and the national almanac list
// them. Within 3 minutes: the series' limit, and ΔT of the almanac's rule against the observed one
// (a few seconds in these years).
TEST(MoonPhaseInstant, PublishedEclipsePhases) {
  struct Case {
    const char* what;
    int year, month, day, hour, minute;
    MoonPhase phase;
  };
  // clang-format off
  const Case kCases[] = {
      {"lunar eclipse 2000-01-21", 2000, 1, 21, 13, 40, MoonPhase::FullMoon},
      {"solar eclipse 2009-07-22", 2009, 7, 22, 11, 35, MoonPhase::NewMoon},
      {"lunar eclipse 2011-12-10", 2011, 12, 10, 23, 36, MoonPhase::FullMoon},
      {"solar eclipse 2012-11-14", 2012, 11, 14, 7, 8, MoonPhase::NewMoon},
      {"lunar eclipse 2018-01-31", 2018, 1, 31, 22, 27, MoonPhase::FullMoon},
      {"lunar eclipse 2021-05-26", 2021, 5, 26, 20, 14, MoonPhase::FullMoon},
      {"solar eclipse 2024-04-09", 2024, 4, 9, 3, 21, MoonPhase::NewMoon},
      {"solar eclipse 2035-09-02", 2035, 9, 2, 10, 59, MoonPhase::NewMoon},
  };
  // clang-format on
  CalcState state;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const double published = InstantOf(c.year, c.month, c.day, c.hour + c.minute / 60.0);
    state.DayCount = ComputeDayCount(MakeDateCode(c.year, c.month, c.day));
    const double found = MoonPhaseInstant(state, LunationAt(published + 3.0), c.phase);
    EXPECT_NEAR((found - published) * kSecondsPerDay, 0.0, 180.0);
  }
}

// The lit fraction against the same quantity from a high-precision ephemeris
// (tests/fixtures/make_lit_fractions.py): within 0.001, the series' accuracy. The eclipses give 0 and 1.
TEST(MoonIlluminationAt, LitFractionAndWaxing) {
  struct Case {
    int year, month, day, hour, minute;
    double lit;
    double elongation;
  };
  // clang-format off
  const Case kCases[] = {
      {2000, 1, 21, 13, 40, 0.99999, 179.990}, {2012, 11, 14, 7, 8, 0.00001, 359.995},
      {2024, 5, 15, 12, 0, 0.46462, 85.931},   {2024, 5, 1, 0, 0, 0.59452, 259.060},
      {2024, 5, 23, 12, 0, 0.99691, 174.647},  {2024, 8, 10, 18, 0, 0.28936, 65.077},
      {2031, 3, 3, 6, 0, 0.65807, 108.447},    {2075, 10, 20, 0, 0, 0.78935, 125.461},
      {2099, 12, 25, 12, 0, 0.93583, 151.014},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute);
    CalcState state = TokyoAt(c.year, c.month, c.day);
    const MoonIllumination moon = MoonIlluminationAt(state, c.hour + c.minute / 60.0);
    EXPECT_NEAR(moon.LitFraction, c.lit, 0.001);
    EXPECT_NEAR(moon.Elongation, c.elongation, 0.05);
    EXPECT_EQ(moon.Waxing, c.elongation < 180.0);
  }
}

// At the instants the search finds: dark at new moon up to the moon's latitude (at most about 0.2 %
// lit), half lit at the quarters, waxing from new moon to full moon.
TEST(MoonIlluminationAt, AtThePhases) {
  CalcState state;
  const double start = InstantOf(2024, 1, 1, 0);
  state.DayCount = start;
  for (int lunation = LunationAt(start); lunation < LunationAt(start) + 13; ++lunation) {
    for (const MoonPhase phase :
         {MoonPhase::NewMoon, MoonPhase::FirstQuarter, MoonPhase::FullMoon, MoonPhase::LastQuarter}) {
      SCOPED_TRACE(testing::Message() << "lunation " << lunation << " " << MoonPhaseName(phase));
      const double instant = MoonPhaseInstant(state, lunation, phase);
      state.DayCount = instant;
      const MoonIllumination moon = MoonIlluminationAt(state, 0.0);
      switch (phase) {
        case MoonPhase::NewMoon: EXPECT_LT(moon.LitFraction, 0.0025); break;
        case MoonPhase::FirstQuarter:
          EXPECT_NEAR(moon.LitFraction, 0.5, 0.0001);
          EXPECT_TRUE(moon.Waxing);
          break;
        case MoonPhase::FullMoon: EXPECT_GT(moon.LitFraction, 0.9975); break;
        case MoonPhase::LastQuarter:
          EXPECT_NEAR(moon.LitFraction, 0.5, 0.0001);
          EXPECT_FALSE(moon.Waxing);
          break;
      }
    }
  }
}

}  // namespace
}  // namespace nuvelo
