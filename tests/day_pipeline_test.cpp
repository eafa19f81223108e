#include <gtest/gtest.h>

#include "almanac/day_pipeline.h"
#include "core/errors.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::TokyoAt;

TEST(ComputeDay, DecodesTheDateIntoTheResult) {
  CalcState state = TokyoAt(2000, 1, 1);
  DayResult result;
  ComputeDay(state, result, "20081015", 12);
  EXPECT_EQ(result.Year, 2008);
  EXPECT_EQ(result.Month, 10);
  EXPECT_EQ(result.Day, 15);
  EXPECT_EQ(result.WeekdayLabel, "（水）");
  EXPECT_EQ(result.DateLabel, " 2008/10/15 （水）");
  EXPECT_EQ(state.DateCode, 20081015.0);
}

// Every field of the second date belongs to the second date: the -1 of a missing transit and the
// empty solar term replace what the first date left, and values come back where the first had none.
TEST(ComputeDay, NextDateOverwritesEveryField) {
  CalcState state = TokyoAt(2008, 10, 1);
  DayResult result;
  ComputeDay(state, result, "20081008", 12);  // 寒露, moon transit 18:27
  ASSERT_EQ(result.TermName, "寒露");
  ASSERT_GT(result.MoonTransit, 18.0f);

  ComputeDay(state, result, "20081015", 12);  // no named day, no moon transit
  EXPECT_EQ(result.TermName, "");
  EXPECT_EQ(result.TermDegree, -1.0f);
  EXPECT_EQ(result.TermHour, -1.0f);
  EXPECT_EQ(result.TermTimeText, "");
  EXPECT_EQ(result.MoonTransit, -1.0f);
  EXPECT_EQ(result.MoonTransitAltitude, -1.0f);

  ComputeDay(state, result, "20081016", 12);  // the transit back just after midnight
  EXPECT_GE(result.MoonTransit, 0.0f);
  EXPECT_LT(result.MoonTransit, 0.1f);
  EXPECT_GT(result.MoonTransitAltitude, 70.0f);
}

TEST(ComputeDay, MoonAgeHourMovesTheAgeAndNothingElse) {
  CalcState state = TokyoAt(2024, 5, 1);
  DayResult atMidnight, atEvening;
  ComputeDay(state, atMidnight, "20240520", 0);
  ComputeDay(state, atEvening, "20240520", 18);
  EXPECT_NEAR(atEvening.MoonAge - atMidnight.MoonAge, 0.75, 0.02);
  EXPECT_EQ(atEvening.SunRise, atMidnight.SunRise);
  EXPECT_EQ(atEvening.MoonRise, atMidnight.MoonRise);
  EXPECT_EQ(atEvening.MoonTransit, atMidnight.MoonTransit);
  EXPECT_EQ(atEvening.TermTimeText, atMidnight.TermTimeText);
}

TEST(ComputeDay, DateCodeThatIsNotANumberIsAnInputError) {
  CalcState state = TokyoAt(2024, 5, 1);
  DayResult result;
  EXPECT_THROW(ComputeDay(state, result, "2024O520", 12), InputError);
}

}  // namespace
}  // namespace nuvelo
