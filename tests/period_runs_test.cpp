#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "core/errors.h"
#include "output/day_record.h"
#include "test_support.h"

namespace nuvelo {
namespace {

using testing_support::TokyoAt;

struct RunLog {
  std::vector<std::string> dates;
  std::vector<bool> lastDayOfMonth;
  std::vector<bool> singleDay;
};

DayOutput Logging(RunLog& log) {
  return [&log](const DayResult&, RunState& run) {
    log.dates.push_back(run.DateCodeText);
    log.lastDayOfMonth.push_back(run.LastDayOfMonth);
    log.singleDay.push_back(run.SingleDayMode);
    OutputDay(DayResult{}, run);
  };
}

TEST(RunMonth, CoversEveryDayOfTheMonthWithTheGregorianFebruary) {
  struct Case {
    int year, month;
    std::size_t days;
  };
  const Case kCases[] = {{2000, 2, 29}, {2100, 2, 28}, {2001, 2, 28}, {2004, 2, 29}, {2024, 5, 31}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    CalcState state = TokyoAt(c.year, c.month, 1);
    DayResult result;
    RunState run;
    RunLog log;
    RunMonth(c.year, c.month, state, result, run, Logging(log));
    ASSERT_EQ(log.dates.size(), c.days);
    EXPECT_EQ(log.dates.front(), DateCodeTextOf(c.year, c.month, 1));
    EXPECT_EQ(log.dates.back(), DateCodeTextOf(c.year, c.month, static_cast<int>(c.days)));
    EXPECT_TRUE(std::is_sorted(log.dates.begin(), log.dates.end()));
    EXPECT_EQ(std::count(log.lastDayOfMonth.begin(), log.lastDayOfMonth.end(), true), 1);
    EXPECT_TRUE(log.lastDayOfMonth.back());
    EXPECT_EQ(std::count(log.singleDay.begin(), log.singleDay.end(), true), 0);
    // After the run the date code text and the result hold the last day of the month.
    EXPECT_EQ(run.DateCodeText, log.dates.back());
    EXPECT_EQ(result.Day, static_cast<int>(c.days));
  }
}

TEST(RunYear, CoversEveryDateOfTheYearEndingEachMonthOnItsLastDay) {
  struct Case {
    int year;
    std::size_t days;
  };
  for (const auto& c : {Case{2000, 366}, Case{2100, 365}}) {
    SCOPED_TRACE(c.year);
    CalcState state = TokyoAt(c.year, 6, 15);
    DayResult result;
    RunState run;
    RunLog log;
    RunYear(c.year, state, result, run, Logging(log));
    EXPECT_EQ(log.dates.size(), c.days);
    EXPECT_EQ(log.dates.front(), DateCodeTextOf(c.year, 1, 1));
    EXPECT_EQ(log.dates.back(), DateCodeTextOf(c.year, 12, 31));
    EXPECT_EQ(std::count(log.lastDayOfMonth.begin(), log.lastDayOfMonth.end(), true), 12);
    EXPECT_EQ(std::count(run.RecordText.begin(), run.RecordText.end(), '\r'), static_cast<long>(c.days));
  }
}

TEST(RunDay, EachRunStartsItsRecordsAfresh) {
  CalcState state = TokyoAt(2024, 5, 1);
  DayResult result;
  RunState run;
  const DayOutput output = OutputDay;
  RunDay(2024, 5, 1, state, result, run, output);
  RunDay(2024, 5, 2, state, result, run, output);
  EXPECT_TRUE(run.SingleDayMode);
  EXPECT_TRUE(run.LastDayOfMonth);
  EXPECT_TRUE(run.RecordText.starts_with("2024/05/02,（木）,"));
  EXPECT_EQ(std::count(run.RecordText.begin(), run.RecordText.end(), '\r'), 1);
}

TEST(RunMonth, AnErrorEndsTheRunAtThatDateKeepingTheRecordsBeforeIt) {
  // 66° north in May 2015 (a year of low moon declinations): from early in the month the sun no longer sinks 7°21′40″
  // below the horizon, and dawn fails; every date before keeps its record.
  CalcState state = testing_support::StateAt(139.74, 66.0, 0, 2015, 5, 1);
  DayResult result;
  RunState run;
  RunLog log;
  try {
    RunMonth(2015, 5, state, result, run, Logging(log));
    FAIL() << "no error";
  } catch (const CalculationError& e) {
    ASSERT_FALSE(log.dates.empty());
    const int failedDay = std::stoi(log.dates.back().substr(6)) + 1;
    EXPECT_LT(failedDay, 21);
    EXPECT_EQ(std::count(run.RecordText.begin(), run.RecordText.end(), '\r'), static_cast<long>(log.dates.size()));
    EXPECT_NE(
        std::string(e.what()).find("2015/05/" + std::string(failedDay < 10 ? "0" : "") + std::to_string(failedDay)),
        std::string::npos)
        << e.what();
  }
}

TEST(ReadInputs, ReadsThePlaceFieldsAndTheDate) {
  CalcState state;
  DayResult result;
  std::string dateCodeText;
  ReadInputs({"139.741464", " 35.657694", "0"}, {"2024", "05", "09"}, state, result, dateCodeText);
  EXPECT_EQ(dateCodeText, "20240509");
  EXPECT_EQ(state.DateCode, 20240509.0);
  EXPECT_EQ(result.DateLabel, " 2024/05/09 （木）");
  EXPECT_NEAR(state.Observer.Longitude, 139.7451, 0.001);  // on the Tokyo datum
  EXPECT_NEAR(state.Observer.Latitude, 35.6545, 0.001);
  EXPECT_EQ(state.Observer.Elevation, 0.0);
}

// Refused before anything is changed: fields that are not numbers, a longitude beyond half a turn, a
// latitude beyond a pole as typed or once converted to the Tokyo datum, a negative elevation.
TEST(ReadInputs, APlaceFieldThatCannotBeRightNamesTheFieldAndTheText) {
  struct Case {
    PlaceTexts place;
    const char* field;
    const char* text;
  };
  // clang-format off
  const Case kCases[] = {
      {{"", "35", "0"}, "東経（度）", "「」"},
      {{"139", "35,6", "0"}, "北緯（度）", "「35,6」"},
      {{"139", "35", "abc"}, "標高（ｍ）", "「abc」"},
      {{"inf", "35", "0"}, "東経（度）", "「inf」"},
      {{"139", "95", "0"}, "北緯（度）", "「95」"},
      {{"139", "-90.5", "0"}, "北緯（度）", "「-90.5」"},
      {{"400", "35", "0"}, "東経（度）", "「400」"},
      {{"1397.4", "35", "0"}, "東経（度）", "「1397.4」"},
      {{"-180.01", "35", "0"}, "東経（度）", "「-180.01」"},
      // 89.999 lies within the poles as typed, but 90.0016 on the Tokyo datum.
      {{"139", "89.999", "0"}, "日本測地系", "「89.999」"},
      {{"139", "35", "-5"}, "標高（ｍ）", "「-5」"},
      {{"139", "35", "-0.001"}, "負の値", "「-0.001」"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    CalcState state;
    state.Observer = {139.0, 35.0, 10.0};
    DayResult result;
    std::string dateCodeText = "unchanged";
    try {
      ReadInputs(c.place, {"2024", "05", "09"}, state, result, dateCodeText);
      FAIL() << "no error";
    } catch (const InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
    EXPECT_EQ(dateCodeText, "unchanged");
    EXPECT_EQ(state.Observer.Longitude, 139.0);
    EXPECT_EQ(state.Observer.Latitude, 35.0);
    EXPECT_EQ(state.Observer.Elevation, 10.0);
  }
}

}  // namespace
}  // namespace nuvelo
