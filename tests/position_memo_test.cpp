#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "almanac/day_pipeline.h"
#include "core/position_memo.h"
#include "moon/moon_position.h"
#include "sun/sun_position.h"
#include "test_support.h"

namespace nuvelo {
namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The memo hands back exactly what it was given for exactly that T, and nothing for a T one bit away.
TEST(PositionMemo, FindsOnlyTheExactInstant) {
  PositionMemo<SunPlace, 8> memo;
  const double T = 0.2417;
  EXPECT_EQ(memo.Find(T), nullptr);
  memo.Store(T, {123.25, 0.98});
  ASSERT_NE(memo.Find(T), nullptr);
  EXPECT_EQ(memo.Find(T)->Longitude, 123.25);
  EXPECT_EQ(memo.Find(std::nextafter(T, 1.0)), nullptr);
  EXPECT_EQ(memo.Find(std::nextafter(T, 0.0)), nullptr);
  // Many later instants take slots; whatever is found is still the value stored for it.
  for (int i = 1; i < 100; ++i) memo.Store(T + i * 1e-6, {static_cast<double>(i), 1.0});
  for (int i = 1; i < 100; ++i) {
    if (const SunPlace* found = memo.Find(T + i * 1e-6)) {
      EXPECT_EQ(found->Longitude, i);
    }
  }
}

// Reuse never changes a value: a year computed with one state (its memo warm from date to date) gives
// every date bit for bit what a fresh state gives that date alone, and the positions the state hands
// out are those of the series.
TEST(PositionMemo, ADayComputedWithAWarmMemoIsBitIdenticalToAFreshOne) {
  struct Case {
    double longitude, latitude, elevation;
    int year;
    double hour;
  };
  const Case kCases[] = {{139.741464, 35.657694, 0, 2024, 12},
                         {145.5833, 43.31666, 0, 2004, 0},
                         {138.727365, 35.360628, 3776, 2100, 18},
                         {127.6666, 26.21666, 0, 2000, 6}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    CalcState warm = testing_support::StateAt(c.longitude, c.latitude, c.elevation, c.year, 1, 1);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(c.year, month); ++day) {
        char code[32];
        std::snprintf(code, sizeof code, "%04d%02d%02d", c.year, month, day);
        CalcState fresh = testing_support::StateAt(c.longitude, c.latitude, c.elevation, c.year, 1, 1);
        DayResult a, b;
        ComputeDay(warm, a, code, c.hour);
        ComputeDay(fresh, b, code, c.hour);
        const float fa[] = {a.SunRise,    a.SunRiseAzimuth,     a.SunSet,      a.SunSetAzimuth,
                            a.Dawn,       a.DawnAzimuth,        a.Dusk,        a.DuskAzimuth,
                            a.SunTransit, a.SunTransitAltitude, a.MoonRise,    a.MoonRiseAzimuth,
                            a.MoonSet,    a.MoonSetAzimuth,     a.MoonTransit, a.MoonTransitAltitude,
                            a.MoonAge,    a.TermDegree,         a.TermHour};
        const float fb[] = {b.SunRise,    b.SunRiseAzimuth,     b.SunSet,      b.SunSetAzimuth,
                            b.Dawn,       b.DawnAzimuth,        b.Dusk,        b.DuskAzimuth,
                            b.SunTransit, b.SunTransitAltitude, b.MoonRise,    b.MoonRiseAzimuth,
                            b.MoonSet,    b.MoonSetAzimuth,     b.MoonTransit, b.MoonTransitAltitude,
                            b.MoonAge,    b.TermDegree,         b.TermHour};
        ASSERT_EQ(std::memcmp(fa, fb, sizeof fa), 0) << code;
        ASSERT_EQ(a.TideName, b.TideName) << code;
        ASSERT_EQ(a.TermName, b.TermName) << code;
        // What the state last holds came from the series at that very instant.
        const SunPlace sun = SunPositionAt(warm.ElapsedYears);
        ASSERT_EQ(Bits(warm.SunDistance), Bits(sun.Distance)) << code;
      }
    }
  }
}

}  // namespace
}  // namespace nuvelo
