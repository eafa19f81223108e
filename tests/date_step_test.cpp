#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/errors.h"
#include "form/date_step.h"

namespace nuvelo {
namespace {

// The date fields as the window shows them.
std::string Shown(const CalendarDate& date) {
  const DateTexts texts = DateFieldTexts(date);
  return texts.Year + "/" + texts.Month + "/" + texts.Day;
}

// One click on a spinner as the window takes it: the spinner moves its position by one within its
// range (DateSpinnerRange), stopping at the ends, and then the step wraps and limits what the fields
// show. A range that ends at the shown values would leave the ends unwrapped.
DateStep Click(const CalendarDate& shown, DateSpinner spinner, StepDirection direction) {
  const SpinnerRange range = DateSpinnerRange(spinner, DaysInMonth(shown.Year, shown.Month));
  CalendarDate moved = shown;
  int& position = spinner == DateSpinner::Year ? moved.Year : spinner == DateSpinner::Month ? moved.Month : moved.Day;
  if (direction == StepDirection::Up && position < range.Max) ++position;
  if (direction == StepDirection::Down && position > range.Min) --position;
  return StepDate(moved, spinner, direction);
}

TEST(StepDate, WrapsEachFieldWithoutCarryingAndKeepsTheDayInTheMonth) {
  constexpr auto Up = StepDirection::Up;
  constexpr auto Down = StepDirection::Down;
  struct Case {
    CalendarDate shown;
    DateSpinner spinner;
    StepDirection direction;
    const char* expected;
    int daysInMonth;
  };
  // clang-format off
  const Case kCases[] = {
      {{2100, 6, 15}, DateSpinner::Year, Up, "2000/06/15", 30},
      {{2000, 6, 15}, DateSpinner::Year, Down, "2100/06/15", 30},
      {{2024, 6, 15}, DateSpinner::Year, Up, "2025/06/15", 30},
      {{2024, 6, 15}, DateSpinner::Year, Down, "2023/06/15", 30},
      {{2024, 12, 10}, DateSpinner::Month, Up, "2024/01/10", 31},   // the year stays
      {{2024, 1, 10}, DateSpinner::Month, Down, "2024/12/10", 31},  // the year stays
      {{2024, 5, 10}, DateSpinner::Month, Up, "2024/06/10", 30},
      {{2024, 1, 31}, DateSpinner::Day, Up, "2024/01/01", 31},      // the month stays
      {{2024, 12, 31}, DateSpinner::Day, Up, "2024/12/01", 31},
      {{2024, 1, 1}, DateSpinner::Day, Down, "2024/01/31", 31},
      {{2000, 2, 1}, DateSpinner::Day, Down, "2000/02/29", 29},     // divisible by 400
      {{2100, 2, 1}, DateSpinner::Day, Down, "2100/02/28", 28},     // divisible by 100
      {{2024, 2, 1}, DateSpinner::Day, Down, "2024/02/29", 29},
      {{2023, 2, 28}, DateSpinner::Day, Up, "2023/02/01", 28},
      {{2024, 2, 28}, DateSpinner::Day, Up, "2024/02/29", 29},
      {{2024, 4, 29}, DateSpinner::Day, Up, "2024/04/30", 30},
      {{2000, 2, 29}, DateSpinner::Year, Up, "2001/02/28", 28},     // the day limit after a year click
      {{2000, 2, 29}, DateSpinner::Year, Down, "2100/02/28", 28},
      {{2001, 1, 31}, DateSpinner::Month, Up, "2001/02/28", 28},    // and after a month click
      {{2024, 3, 31}, DateSpinner::Month, Down, "2024/02/29", 29},
      {{2024, 3, 31}, DateSpinner::Month, Up, "2024/04/30", 30},
      {{2024, 1, 31}, DateSpinner::Month, Down, "2024/12/31", 31},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(Shown(c.shown) +
                 (c.spinner == DateSpinner::Year    ? " year"
                  : c.spinner == DateSpinner::Month ? " month"
                                                    : " day") +
                 (c.direction == Up ? " up" : " down"));
    const DateStep step = Click(c.shown, c.spinner, c.direction);
    EXPECT_EQ(Shown(step.Date), c.expected);
    EXPECT_EQ(step.DaysInMonth, c.daysInMonth);
  }
}

TEST(LimitDayToMonth, CutsOnlyADayBeyondTheMonth) {
  struct Case {
    CalendarDate date;
    const char* expected;
    int daysInMonth;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 2, 31}, "2024/02/29", 29}, {{2023, 2, 30}, "2023/02/28", 28}, {{2100, 2, 29}, "2100/02/28", 28},
      {{2000, 2, 29}, "2000/02/29", 29}, {{2024, 4, 31}, "2024/04/30", 30}, {{2024, 9, 30}, "2024/09/30", 30},
      {{2024, 12, 1}, "2024/12/01", 31}, {{2024, 11, 32}, "2024/11/30", 30},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(Shown(c.date));
    const DateStep limited = LimitDayToMonth(c.date);
    EXPECT_EQ(Shown(limited.Date), c.expected);
    EXPECT_EQ(limited.DaysInMonth, c.daysInMonth);
  }
}

TEST(StepMonth, CrossesYearsAndStopsAtTheEndsOfTheCalendar) {
  struct Case {
    CalendarMonth month;
    int months;
    std::optional<CalendarMonth> expected;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 5}, -1, CalendarMonth{2024, 4}},
      {{2024, 5}, 1, CalendarMonth{2024, 6}},
      {{2024, 1}, -1, CalendarMonth{2023, 12}},
      {{2024, 12}, 1, CalendarMonth{2025, 1}},
      {{2000, 2}, -1, CalendarMonth{2000, 1}},
      {{2000, 1}, -1, std::nullopt},
      {{2100, 11}, 1, CalendarMonth{2100, 12}},
      {{2100, 12}, 1, std::nullopt},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.month.Year) + "/" + std::to_string(c.month.Month) + " " + std::to_string(c.months));
    EXPECT_EQ(StepMonth(c.month, c.months), c.expected);
  }
}

TEST(ChosenDate, TakesTypedDatesWithinTheYearsOfTheFields) {
  struct Case {
    const char* text;
    const char* shown;  // the date fields, or "" when refused
    int daysInMonth;
    const char* problem;  // a part of the message when refused
  };
  // clang-format off
  const Case kCases[] = {
      {"2040/05/01", "2040/05/01", 31, ""},
      {"2040-05-01", "2040/05/01", 31, ""},
      {" 2040/5/1 ", "2040/05/01", 31, ""},
      {"20400229", "2040/02/29", 29, ""},
      {"２０４０／０５／０１", "2040/05/01", 31, ""},
      {"2000/01/01", "2000/01/01", 31, ""},
      {"2100/12/31", "2100/12/31", 31, ""},
      {"2101/01/01", "", 0, "年は 2000 から 2100 の範囲で"},
      {"1999-12-31", "", 0, "年は 2000 から 2100 の範囲で"},
      {"2100/02/29", "", 0, "日付 2100/2/29 はありません"},
      {"2040/13/01", "", 0, "はありません"},
      {"2040/05-01", "", 0, "2040/05/01 か 2040-05-01 の形"},
      {"2040/05", "", 0, "の形"},
      {"明日", "", 0, "日付「明日」は"},
      {"", "", 0, "の形"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    if (std::string(c.shown).empty()) {
      try {
        ChosenDate(std::string_view(c.text));
        ADD_FAILURE() << "accepted";
      } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
      }
    } else {
      const DateStep step = ChosenDate(std::string_view(c.text));
      EXPECT_EQ(Shown(step.Date), c.shown);
      EXPECT_EQ(step.DaysInMonth, c.daysInMonth);
    }
  }
}

// A long text is quoted by its first 40 characters, so that the message box stays a box.
TEST(ChosenDate, QuotesAtMostFortyCharactersOfABadText) {
  const std::string typed = std::string(40, 'x') + std::string(10000, 'y');
  try {
    ChosenDate(std::string_view(typed));
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("「" + std::string(40, 'x') + "…」"), std::string::npos) << message;
    EXPECT_EQ(message.find('y'), std::string::npos) << message.size();
  }
}

}  // namespace
}  // namespace nuvelo
