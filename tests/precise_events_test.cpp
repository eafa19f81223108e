// The calendar's precise engine against PyEphem (tests/fixtures/precise_events_2000-2100_tt.txt), the
// calendar's ΔT and the one function that prints an instant's JST minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/apparent_longitudes.h"
#include "calendar/precise_events.h"
#include "core/civil_days.h"
#include "core/constants.h"
#include "core/delta_t.h"
#include "core/jst_minute.h"

namespace nuvelo {
namespace {

struct Instant {
  double tt;  // Julian date, TT
  bool sun;   // the sun's longitude, else the moon's elongation
  int degree;
};

std::vector<Instant> ReferenceInstants() {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/precise_events_2000-2100_tt.txt");
  std::vector<Instant> instants;
  for (std::string line; std::getline(in, line);) {
    double tt;
    char calendar[32], kind[8];
    int degree;
    if (std::sscanf(line.c_str(), "%lf %31s %7s %d", &tt, calendar, kind, &degree) != 4) {
      ADD_FAILURE() << "unreadable line: " << line;
      continue;
    }
    instants.push_back({tt, std::string(kind) == "sun", degree});
  }
  return instants;
}

std::string Shown(double tt) {
  const JstMinute m = JstMinuteOf(tt);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", m.Date.Year, m.Date.Month, m.Date.Day, m.Minute / 60,
                m.Minute % 60);
  return text;
}

// Every phase, solar term and seasonal degree whose reference instant lies in 2000-2100 (JST), found by
// the engine's own listing year by year, matches the reference one to one: within 0.5 minute on TT
// (the goal for a printed minute; both sides are TT, so no ΔT model enters the difference) and on the
// same printed JST date when both are printed through JstMinuteOf with the calendar's ΔT. The worst
// differences are printed for the record.
TEST(PreciseEvents, MatchPyEphemWithinHalfAMinute2000To2100) {
  const std::vector<Instant> reference = ReferenceInstants();
  ASSERT_GT(reference.size(), 8000u);

  std::vector<int> degrees(std::begin(kSolarTermDegrees), std::end(kSolarTermDegrees));
  degrees.insert(degrees.end(), std::begin(kSeasonalDegrees), std::end(kSeasonalDegrees));
  std::vector<Instant> found;
  for (int year = 2000; year <= 2100; ++year) {
    const double from = TerrestrialJulianDateAtJstMidnight({year, 1, 1});
    const double to = TerrestrialJulianDateAtJstMidnight({year + 1, 1, 1});
    for (const SunCrossing& c : SunCrossingsBetween(from, to, degrees)) found.push_back({c.Instant, true, c.Degree});
    for (const PhaseInstant& p : PhasesBetween(from, to))
      found.push_back({p.Instant, false, 90 * static_cast<int>(p.Phase)});
  }

  const double first = TerrestrialJulianDateAtJstMidnight({2000, 1, 1});
  const double last = TerrestrialJulianDateAtJstMidnight({2101, 1, 1});
  struct Worst {
    const char* what;
    double seconds = 0.0;
    double at = 0.0;
    int count = 0;
  } worst[3] = {{"phases"}, {"solar terms"}, {"seasonal degrees"}};
  std::size_t matched = 0;
  int boundaryCases = 0;
  for (const Instant& ref : reference) {
    if (ref.tt < first || ref.tt >= last) continue;
    SCOPED_TRACE(testing::Message() << (ref.sun ? "sun " : "phase ") << ref.degree << " at " << Shown(ref.tt));
    const auto same = std::find_if(found.begin(), found.end(), [&](const Instant& f) {
      return f.sun == ref.sun && f.degree == ref.degree && std::abs(f.tt - ref.tt) < 1.0;
    });
    ASSERT_NE(same, found.end());
    ++matched;
    const double seconds = (same->tt - ref.tt) * kSecondsPerDay;
    EXPECT_LT(std::abs(seconds), 30.0);
    // The same date, unless the rounding boundary of 23:59:30 lies between the two instants: then no
    // reference decides the date, and the case is listed.
    if (!SameDate(JstMinuteOf(same->tt).Date, JstMinuteOf(ref.tt).Date)) {
      const double low = std::min(same->tt, ref.tt), high = std::max(same->tt, ref.tt);
      EXPECT_FALSE(SameDate(JstMinuteOf(low).Date, JstMinuteOf(high).Date));
      EXPECT_LT((high - low) * kSecondsPerDay, 30.0);
      std::printf("at the rounding boundary: %s (reference %s)\n", Shown(same->tt).c_str(), Shown(ref.tt).c_str());
      ++boundaryCases;
    }
    Worst& w = worst[!ref.sun ? 0 : ref.degree % 15 == 0 ? 1 : 2];
    ++w.count;
    if (std::abs(seconds) > std::abs(w.seconds)) {
      w.seconds = seconds;
      w.at = ref.tt;
    }
  }
  EXPECT_EQ(matched, found.size());
  EXPECT_LE(boundaryCases, 1);  // the last quarter of 2064-12-01, 23:59:29 here and 23:59:34 in PyEphem
  for (const Worst& w : worst) {
    std::printf("%-17s %4d events, worst difference %+6.1f s at %s JST\n", w.what, w.count, w.seconds,
                Shown(w.at).c_str());
  }
}

// The apparent longitudes themselves at a few instants of the reference (its crossings): the sun's
// longitude there is the degree within 1″ (24 s of the sun's motion), the elongation within 10″ (the
// moon's series' own accuracy, about 20 s of the elongation's motion).
TEST(ApparentLongitudes, ReachTheReferenceDegreesAtTheReferenceInstants) {
  const std::vector<Instant> reference = ReferenceInstants();
  ASSERT_GT(reference.size(), 100u);
  for (std::size_t i = 0; i < reference.size(); i += 97) {
    const Instant& ref = reference[i];
    SCOPED_TRACE(testing::Message() << (ref.sun ? "sun " : "phase ") << ref.degree << " at " << Shown(ref.tt));
    const double value = ref.sun ? ApparentSunLongitude(ref.tt) : ApparentMoonElongation(ref.tt);
    const double arcseconds = std::remainder(value - ref.degree, 360.0) * 3600.0;
    EXPECT_LT(std::abs(arcseconds), ref.sun ? 1.0 : 10.0);
  }
}

// The printed minute: rounded to the nearest, a half minute up, the date that of the rounded minute.
TEST(JstMinuteOf, RoundsToTheNearestMinuteAndTakesItsDate) {
  struct Case {
    CalendarDate date;
    double seconds;  // after 0:00 JST of date
    CalendarDate shownDate;
    int shownMinute;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 1, 1}, 29.9, {2024, 1, 1}, 0},          {{2024, 1, 1}, 30.1, {2024, 1, 1}, 1},
      {{2023, 6, 21}, 86369.9, {2023, 6, 21}, 1439},  {{2023, 6, 21}, 86370.1, {2023, 6, 22}, 0},
      {{2000, 2, 28}, 86399.0, {2000, 2, 29}, 0},     {{2100, 12, 31}, 86390.0, {2101, 1, 1}, 0},
      {{1999, 12, 31}, 43200.0, {1999, 12, 31}, 720}, {{2064, 12, 1}, 86392.0, {2064, 12, 2}, 0},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day << " +" << c.seconds);
    const JstMinute shown = JstMinuteOf(TerrestrialJulianDateAtJstMidnight(c.date) + c.seconds / kSecondsPerDay);
    EXPECT_EQ(std::tuple(shown.Date.Year, shown.Date.Month, shown.Date.Day, shown.Minute),
              std::tuple(c.shownDate.Year, c.shownDate.Month, c.shownDate.Day, c.shownMinute));
  }
}

// How far an instant lies from where its printed minute turns, at 30 s past each minute of JST.
TEST(SecondsFromMinuteRounding, CountsFromTheNearestHalfMinute) {
  struct Case {
    double seconds;  // after 0:00 JST of 2024-03-20
    double fromRounding;
  };
  const Case kCases[] = {{0.0, 30.0}, {29.75, 0.25}, {30.25, 0.25}, {45.0, 15.0}, {86369.9, 0.1}, {86399.0, 29.0}};
  const double midnight = TerrestrialJulianDateAtJstMidnight({2024, 3, 20});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    // ΔT drifts by a fraction of a millisecond over the day; a Julian date carries 0.00004 s of rounding.
    EXPECT_NEAR(SecondsFromMinuteRounding(midnight + c.seconds / kSecondsPerDay), c.fromRounding, 1e-3);
  }
}

// The printed second: rounded to the nearest, the date that of the rounded second. The instants are
// put from 0:00 JST with the Gregorian count of ΔT's year and printed with the Julian one; the two
// differ by milliseconds, far from the rounding of these cases.
TEST(JstSecondOf, RoundsToTheNearestSecondAndTakesItsDate) {
  struct Case {
    CalendarDate date;
    double seconds;  // after 0:00 JST of date
    CalendarDate shownDate;
    long shownSecond;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 1, 1}, 0.3, {2024, 1, 1}, 0},            {{2024, 1, 1}, 0.7, {2024, 1, 1}, 1},
      {{2012, 5, 21}, 27272.2, {2012, 5, 21}, 27272},  {{2023, 6, 21}, 86399.7, {2023, 6, 22}, 0},
      {{2100, 12, 31}, 86399.8, {2101, 1, 1}, 0},      {{2000, 1, 1}, -0.8, {1999, 12, 31}, 86399},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day << " +" << c.seconds);
    const JstSecond shown = JstSecondOf(TerrestrialJulianDateAtJstMidnight(c.date) + c.seconds / kSecondsPerDay);
    EXPECT_EQ(std::tuple(shown.Date.Year, shown.Date.Month, shown.Date.Day, shown.Second),
              std::tuple(c.shownDate.Year, c.shownDate.Month, c.shownDate.Day, c.shownSecond));
  }
}

// ΔT at a Julian date: the Gregorian count of years reaches the table's value for 2000 at 2000 January
// 1, 0:00; the Julian one counts from J2000.0, half a day later, and so stands just before 2000.0 there.
TEST(DeltaTSecondsAt, CountsTheYearAsEachOutputDoes) {
  constexpr double kJanuary2000 = 2451544.5;
  EXPECT_EQ(DeltaTSecondsAt(kJanuary2000), DeltaTSeconds(2000.0));
  EXPECT_NEAR(DeltaTSecondsAt(kJanuary2000 + 365.2425 * 24.5), DeltaTSeconds(2024.5), 1e-9);
  EXPECT_EQ(DeltaTSecondsAt(2451545.0, DeltaTYear::Julian), DeltaTSeconds(2000.0));
  EXPECT_EQ(DeltaTSecondsAt(kJanuary2000, DeltaTYear::Julian), DeltaTSeconds(2000.0 - 0.5 / 365.25));
  // Within 2000 the table rises by 0.26 s a year: the counts differ by half a day, 0.4 ms.
  EXPECT_NEAR(DeltaTSecondsAt(kJanuary2000, DeltaTYear::Julian), 63.8285 - 0.3612 * 0.5 / 365.25, 1e-9);
}

// ΔT: the observed values at 1 January, halfway between them, and a rising extrapolation that starts
// where the table ends.
TEST(DeltaTSeconds, FollowsTheTableThenRisesFromItsLastValue) {
  struct Case {
    double year;
    double seconds;
  };
  const Case kCases[] = {{1990.0, 62.9659}, {2000.0, 63.8285}, {2000.5, (63.8285 + 64.0908) / 2},
                         {2017.0, 68.5927}, {2025.0, 69.1377}, {2026.0, 69.1099}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 1e-9);
  }
  EXPECT_NEAR(DeltaTSeconds(2026.0 + 1e-9), 69.1099, 1e-6);
  double previous = DeltaTSeconds(2026.0);
  for (double year = 2027.0; year <= 2101.0; year += 1.0) {
    SCOPED_TRACE(year);
    EXPECT_GT(DeltaTSeconds(year), previous);
    previous = DeltaTSeconds(year);
  }
  // The parabola's rise over 2026-2100 (its slope 1.3 s a year at 2026, 1.8 s at 2100).
  EXPECT_GT(DeltaTSeconds(2100.0), 150.0);
  EXPECT_LT(DeltaTSeconds(2100.0), 200.0);
}

}  // namespace
}  // namespace nuvelo

namespace nuvelo {
namespace {

// The lists' searches close in on the designed sun, then with the sun carried from one sum of the earth's
// series at that instant. A listed phase settles as the direct search settles: it is the direct
// search's instant (PrecisePhaseInstant from the same guess) to well under a millisecond (a unit of the
// last place is 0.00004 s), across the century.
TEST(PreciseEvents, ListedPhasesAreTheDirectSearchesInstants) {
  const int kYears[] = {2000, 2033, 2067, 2100};
  double worst = 0.0;
  for (const int year : kYears) {
    SCOPED_TRACE(year);
    const double from = TerrestrialJulianDateAtJstMidnight({year, 1, 1});
    const double to = TerrestrialJulianDateAtJstMidnight({year + 1, 1, 1});
    for (const PhaseInstant& p : PhasesBetween(from, to)) {
      const double quarter = static_cast<int>(p.Phase) / 4.0;
      const int lunation = static_cast<int>(std::lround((p.Instant - kFirstMeanNewMoon) / kSynodicMonth - quarter));
      const double mean = kFirstMeanNewMoon + kSynodicMonth * (lunation + quarter);
      worst = std::max(worst, std::abs(p.Instant - PrecisePhaseInstant(p.Phase, mean)) * kSecondsPerDay);
    }
  }
  EXPECT_LT(worst, 1e-4);
}

// A listed solar term closes in with the IAU 2000B nutation and takes the full series only within 0.25 s
// of where its printed minute turns: every solar term and seasonal degree of 2000-2100 lies within
// 0.07 s of the direct search's instant (SunLongitudeInstant from the same guess; the two series move
// it by up to 0.066 s), prints its minute and date, and near the rounding is that instant to well under
// a millisecond. The century holds a few dozen such terms; the spans' ends here are midnights, far
// from any.
TEST(PreciseEvents, ListedSolarTermsPrintTheDirectSearchesMinutes2000To2100) {
  std::vector<int> degrees(std::begin(kSolarTermDegrees), std::end(kSolarTermDegrees));
  degrees.insert(degrees.end(), std::begin(kSeasonalDegrees), std::end(kSeasonalDegrees));
  double worst = 0.0, worstNearRounding = 0.0;
  int nearRounding = 0;
  for (int year = 2000; year <= 2100; ++year) {
    const double from = TerrestrialJulianDateAtJstMidnight({year, 1, 1});
    const double to = TerrestrialJulianDateAtJstMidnight({year + 1, 1, 1});
    for (const SunCrossing& s : SunCrossingsBetween(from, to, degrees)) {
      SCOPED_TRACE(testing::Message() << s.Degree << " at " << Shown(s.Instant));
      const double direct = SunLongitudeInstant(s.Degree, s.Instant + 1.5);
      EXPECT_EQ(Shown(s.Instant), Shown(direct));
      const double seconds = std::abs(s.Instant - direct) * kSecondsPerDay;
      worst = std::max(worst, seconds);
      if (SecondsFromMinuteRounding(direct) < 0.2) {
        ++nearRounding;
        worstNearRounding = std::max(worstNearRounding, seconds);
      }
    }
  }
  EXPECT_LT(worst, 0.07);
  EXPECT_GT(nearRounding, 0);
  EXPECT_LT(worstNearRounding, 1e-4);
  std::printf("solar terms: worst %.4f s from the direct search; %d within 0.2 s of the rounding, worst %.1e s\n",
              worst, nearRounding, worstNearRounding);
}

// The lists settle a phase in the frame of date without nutation: the nutation moves the equator only,
// so it shifts the sun's and the moon's longitudes of date by the same Δψ (the moon 5 degrees off the
// ecliptic as well) and leaves the elongation as it is, to the rounding of the sums (1e-13 degree
// seen). The shift itself is the nutation in longitude, up to 17.3″.
TEST(ApparentLongitudes, NutationShiftsBothLongitudesAlike) {
  const double kInstants[] = {2451545.0, 2456068.5, 2460482.25, 2474001.7, 2488069.5};
  for (const double tt : kInstants) {
    SCOPED_TRACE(tt);
    const FrameOfDate withNutation = FrameOfDateAt(tt), without = FrameOfDateAt(tt, NutationSeries::None);
    const double sunShift =
        std::remainder(ApparentSunLongitude(tt, withNutation) - ApparentSunLongitude(tt, without), 360.0);
    const double moonShift =
        std::remainder(ApparentMoonLongitude(tt, withNutation) - ApparentMoonLongitude(tt, without), 360.0);
    EXPECT_GT(std::abs(sunShift) * 3600.0, 0.1);
    EXPECT_LT(std::abs(sunShift) * 3600.0, 17.5);
    EXPECT_NEAR(moonShift, sunShift, 1e-11);
    EXPECT_NEAR(std::remainder(ApparentMoonElongation(tt, withNutation) - ApparentMoonElongation(tt, without), 360.0),
                0.0, 1e-11);
  }
}

// The sun carried from one sum of the earth's series is the direct sun within the few minutes a list's
// search settles in (up to five minutes from where it is carried): 1e-10 degree (a thirtieth of a
// millisecond of the sun's motion; 2e-11 seen at five minutes), where two hours away it is already 2e-9
// off.
TEST(SunNearInstant, IsTheDirectSunWithinMinutes) {
  const double kInstants[] = {2451545.0, 2456068.5, 2460482.25, 2474001.7, 2488069.5};
  const double kMinutes[] = {-6.0, -1.0, 0.0, 1.0, 6.0};
  for (const double tt : kInstants) {
    const SunNearInstant sun(tt);
    for (const double minutes : kMinutes) {
      SCOPED_TRACE(testing::Message() << tt << " " << minutes << " min");
      const double at = tt + minutes / 1440.0;
      const FrameOfDate frame = FrameOfDateAt(at);
      EXPECT_NEAR(std::remainder(sun.Longitude(at, frame) - ApparentSunLongitude(at, frame), 360.0), 0.0, 1e-10);
    }
  }
}

}  // namespace
}  // namespace nuvelo
