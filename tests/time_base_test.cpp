#include <gtest/gtest.h>

#include "core/time_base.h"

namespace nuvelo {
namespace {

constexpr double kSecond = 1.0 / 86400.0;

TEST(ComputeDayCount, FirstOfJanuary2000IsSevenEighthsBeforeTheEpochPlusDeltaT) {
  EXPECT_DOUBLE_EQ(ComputeDayCount(20000101), -0.875 + 64 * kSecond);
}

TEST(ComputeDayCount, DeltaTFollowsTheCalendarYear) {
  // 15 January 2001 belongs to the March-based year 2000 but takes the ΔT of 2001.
  EXPECT_NEAR(ComputeDayCount(20010115) - ComputeDayCount(20000115), 366 + 0.64 * kSecond, 1e-9);
  // A century holds 36525 days; ΔT grows from 64 s to 128 s.
  EXPECT_NEAR(ComputeDayCount(21000101) - ComputeDayCount(20000101), 36525 + 64 * kSecond, 1e-9);
}

// Walking every date of 2000 to 2100 with the month lengths, each day count is one more than the
// previous one (plus the yearly step of ΔT on 1 January): the day count and the February rule agree.
TEST(ComputeDayCount, ConsecutiveDatesAreOneDayApartThroughTheWholeRange) {
  double previous = ComputeDayCount(20000101) - 1;
  for (int year = 2000; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        const double count = ComputeDayCount(MakeDateCode(year, month, day));
        const double step = (month == 1 && day == 1 && year > 2000) ? 1 + 0.64 * kSecond : 1;
        ASSERT_NEAR(count - previous, step, 1e-9) << year << "-" << month << "-" << day;
        previous = count;
      }
    }
  }
}

TEST(DaysInMonth, FebruaryFollowsTheGregorianRule) {
  struct Case {
    int year;
    int month;
    int days;
  };
  // clang-format off
  const Case kCases[] = {
      {2000, 2, 29}, {2004, 2, 29}, {2096, 2, 29}, {2001, 2, 28}, {2100, 2, 28},
      {2024, 1, 31}, {2024, 4, 30}, {2024, 9, 30}, {2024, 12, 31},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
  }
}

}  // namespace
}  // namespace nuvelo
