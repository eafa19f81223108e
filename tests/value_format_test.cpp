#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/date_label.h"
#include "test_support.h"
#include "text/compass_points.h"
#include "text/value_format.h"

namespace nuvelo {
namespace {

using testing_support::kMinute;

struct TextCase {
  double hours;
  const char* text;
};

TEST(FormatHourMinute, RoundsMinutesHalfToEvenAndCarriesIntoTheHour) {
  // clang-format off
  const TextCase kCases[] = {
      {5.5, " 5:30"},
      {0, " 0:00"},
      {6 + 5 * kMinute, " 6:05"},
      {6 + 7.5 * kMinute, " 6:08"},   // halfway: to the even minute
      {6 + 22.5 * kMinute, " 6:22"},  // halfway: to the even minute
      {24 - 0.4 * kMinute, "24:00"},
      {18 + 59.6 * kMinute, "19:00"},
      {-1, "**:**"},
      {NAN, "**:**"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(FormatHourMinute(c.hours), c.text);
  }
}

TEST(FormatHourMinuteTenth, AlwaysShowsTwoMinuteDigitsAndATenth) {
  // clang-format off
  const TextCase kCases[] = {
      {5.5, " 5:30.0"},
      {5.1, " 5:06.0"},
      {6 + 5.3 * kMinute, " 6:05.3"},
      {6 + 3.75 * kMinute, " 6:03.8"},  // 37.5 tenths: to the even 38
      {17 + 9.96 * kMinute, "17:10.0"},
      {24 - 0.04 * kMinute, "24:00.0"},
      {-1, "**:**.*"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(FormatHourMinuteTenth(c.hours), c.text);
  }
}

TEST(FormatHourMinuteSecond, ClampsSecondsInsteadOfCarrying) {
  // clang-format off
  const TextCase kCases[] = {
      {6 + 5 * kMinute + 18.0 / 3600, " 6:05:18"},
      {11 + 42 * kMinute + 59.6 / 3600, "11:42:59"},  // 59.6 s shows 59 and keeps the minute
      {0, " 0:00:00"},
      {-1, "**:**:**"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(FormatHourMinuteSecond(c.hours), c.text);
  }
}

// Fixed-point texts round an exact halfway value away from zero; other values to the nearest.
TEST(FormatFixed, RoundsExactHalvesAwayFromZero) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  // clang-format off
  const Case kCases[] = {
      {2.25, 4, 1, " 2.3"},      {0.25, 4, 1, " 0.3"},     {-2.25, 4, 1, "-2.3"},    {0.5, 4, 0, "   1"},
      {2.5, 4, 0, "   3"},       {-0.5, 4, 0, "  -1"},     {359.75, 5, 1, "359.8"},  {2.35, 4, 1, " 2.4"},
      {2.45, 4, 1, " 2.5"},      {0.15, 4, 1, " 0.1"},     {-1, 4, 1, "-1.0"},       {93.34, 6, 1, "  93.3"},
      {100.25, 6, 1, " 100.3"},  {291.4999, 4, 0, " 291"}, {77.0, 6, 0, "    77"},   {1234.5, 3, 0, "1235"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.value << " %" << c.width << "." << c.decimals << "f");
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
  }
}

// Whether the exact decimal expansion of `value` is a 5 right after `decimals` decimals and zeros beyond.
bool IsExactHalf(double value, int decimals) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.60f", std::fabs(value));
  const std::string text(digits);
  const std::string after = text.substr(text.find('.') + 1 + static_cast<std::size_t>(decimals));
  return after[0] == '5' && after.find_first_not_of('0', 1) == std::string::npos;
}

// Away from exact halves the text is printf's, to the last digit: the results' floats, values a hair
// from a half either way, negative values that round to zero ("-0.0"), widths narrower than the text.
TEST(FormatFixed, AgreesWithPrintfWhereTheValueIsNotAnExactHalf) {
  std::vector<double> values = {-0.0, -0.04, -0.4, 1e-300, -1e-300, 0.95, 9.95, 99.95, 359.95, 12345678.3};
  for (int i = -7300; i <= 7300; i += 3) {
    const double half = i / 20.0;
    values.push_back(std::nextafter(half, 1e9));
    values.push_back(std::nextafter(half, -1e9));
    values.push_back(static_cast<float>(i / 20.0 + 0.01));
    values.push_back(static_cast<float>(i * 0.0451));
  }
  const int kFormats[][2] = {{4, 0}, {6, 0}, {4, 1}, {5, 1}, {6, 1}, {1, 0}, {3, 2}};
  for (const double value : values) {
    for (const auto& format : kFormats) {
      if (IsExactHalf(value, format[1])) continue;  // rounded away from zero, as the first table shows
      char expected[64];
      std::snprintf(expected, sizeof expected, "%*.*f", format[0], format[1], value);
      ASSERT_EQ(FormatFixed(value, format[0], format[1]), expected) << value << " %" << format[0] << "." << format[1];
    }
  }
}

TEST(FormatDateLabel, DecodesTheDateAndNamesTheWeekday) {
  struct Case {
    double dateCode;
    int year, month, day;
    const char* weekday;
    const char* label;
  };
  // clang-format off
  const Case kCases[] = {
      {20081015, 2008, 10, 15, "（水）", " 2008/10/15 （水）"},
      {20000101, 2000, 1, 1, "（土）", " 2000/01/01 （土）"},
      {20000229, 2000, 2, 29, "（火）", " 2000/02/29 （火）"},
      {21000301, 2100, 3, 1, "（月）", " 2100/03/01 （月）"},
      {21001231, 2100, 12, 31, "（金）", " 2100/12/31 （金）"},
      {20240505, 2024, 5, 5, "（日）", " 2024/05/05 （日）"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dateCode);
    DayResult result;
    FormatDateLabel(c.dateCode, result);
    EXPECT_EQ(result.Year, c.year);
    EXPECT_EQ(result.Month, c.month);
    EXPECT_EQ(result.Day, c.day);
    EXPECT_EQ(result.WeekdayLabel, c.weekday);
    EXPECT_EQ(result.DateLabel, c.label);
  }
}

// Each of the 16 points covers 22.5 degrees centred on its direction; the edges go to the next point
// clockwise; angles outside one turn are reduced; -1 (no event) and non-numbers have no name.
TEST(CompassPointName, SixteenPointsEachCentredOnItsDirection) {
  struct Case {
    double azimuth;
    const char* name;
  };
  // clang-format off
  const Case kCases[] = {
      {0, "北"},         {11.249, "北"},     {11.25, "北北東"},  {22.5, "北北東"},  {45, "北東"},
      {67.5, "東北東"},  {90, "東"},         {112.5, "東南東"},  {135, "南東"},     {157.5, "南南東"},
      {180, "南"},       {202.5, "南南西"},  {225, "南西"},      {247.5, "西南西"}, {270, "西"},
      {292.5, "西北西"}, {315, "北西"},      {337.5, "北北西"},  {348.749, "北北西"}, {348.75, "北"},
      {359.99, "北"},    {360, "北"},        {382.5, "北北東"},  {-22.5, "北北西"}, {-1, ""},
      {NAN, ""},         {INFINITY, ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.azimuth);
    EXPECT_EQ(CompassPointName(c.azimuth), c.name);
  }
}

}  // namespace
}  // namespace nuvelo
