#include <gtest/gtest.h>

#include <string>

#include "almanac/day_pipeline.h"
#include "almanac/inputs.h"
#include "form/displayed_day.h"

namespace nuvelo {
namespace {

const PlaceTexts kTokyo{"139.741464", "35.657694", "0"};

// The state and result of a date at a place, as a run computes it.
struct Computed {
  CalcState State;
  DayResult Result;
};

Computed ComputedAt(const PlaceTexts& place, const DateTexts& date) {
  Computed computed;
  std::string dateCodeText;
  ReadInputs(place, date, computed.State, computed.Result, dateCodeText);
  ComputeDay(computed.State, computed.Result, dateCodeText, 12.0);
  return computed;
}

// A run leaves its place on its last date; a day shown from earlier in the run is moved back to its own
// date, the place's observer kept, and the name gives the chart's file stem.
TEST(DayOfRun, MovesTheRunsPlaceToTheDaysDate) {
  struct Case {
    const char* name;
    DateTexts day;
    DateTexts last;
    const char* stem;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", {"2024", "07", "05"}, {"2024", "07", "31"}, "東京"},
      {"　津　　", {"2000", "01", "01"}, {"2000", "12", "31"}, "津"},
      {"石垣/港", {"2100", "12", "31"}, {"2100", "12", "31"}, "石垣_港"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Computed day = ComputedAt(kTokyo, c.day);
    const Computed last = ComputedAt(kTokyo, c.last);
    const DisplayedDay shown = DayOfRun(last.State, day.Result, c.name, kTokyo, 6.0);
    EXPECT_EQ(shown.Place.DateCode, day.State.DateCode);
    EXPECT_EQ(shown.Place.DayCount, day.State.DayCount);
    EXPECT_EQ(shown.Place.Observer.Latitude, last.State.Observer.Latitude);
    EXPECT_EQ(shown.Day.SunRise, day.Result.SunRise);
    EXPECT_EQ(shown.MoonAgeHour, 6.0);
    EXPECT_EQ(shown.FileStem, c.stem);
  }
}

// A grid row's day is shown at the place its run typed, read again for the row's date.
TEST(DayOfGridRow, ReadsTheRunsTypedPlaceForTheRowsDate) {
  struct Case {
    PlaceTexts typed;
    DateTexts date;
  };
  // clang-format off
  const Case kCases[] = {
      {kTokyo, {"2024", "02", "29"}},
      {{"141.3469", "43.0642", "30"}, {"2040", "05", "01"}},
      {{"-70.5", "-33.4", "500"}, {"2100", "01", "01"}},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed.Longitude + " " + c.date.Year + c.date.Month + c.date.Day);
    const Computed row = ComputedAt(c.typed, c.date);
    const DisplayedDay kept = DayOfGridRow(row.Result, "予　備  ", c.typed, 12.0);
    EXPECT_EQ(kept.Place.Observer.Longitude, row.State.Observer.Longitude);
    EXPECT_EQ(kept.Place.Observer.Latitude, row.State.Observer.Latitude);
    EXPECT_EQ(kept.Place.Observer.Elevation, row.State.Observer.Elevation);
    EXPECT_EQ(kept.Place.DateCode, row.State.DateCode);
    EXPECT_EQ(kept.Place.DayCount, row.State.DayCount);
    EXPECT_EQ(kept.Day.MoonRise, row.Result.MoonRise);
    EXPECT_EQ(kept.FileStem, "予備");
  }
}

TEST(DisplayedDayTitle, NamesThePlaceWithoutFillingBlanksAndTheDate) {
  const Computed day = ComputedAt(kTokyo, {"2024", "07", "31"});
  struct Case {
    const char* name;
    const char* title;
  };
  // clang-format off
  const Case kCases[] = {
      {"東　京　", "東京　 2024/07/31 （水）"},
      {"予　備  ", "予備　 2024/07/31 （水）"},
      {"東京　本郷の家", "東京　本郷の家　 2024/07/31 （水）"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DisplayedDayTitle(DayOfRun(day.State, day.Result, c.name, kTokyo, 12.0)), c.title);
  }
}

}  // namespace
}  // namespace nuvelo
