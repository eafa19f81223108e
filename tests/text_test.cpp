#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/errors.h"
#include "text/angle_text.h"
#include "text/number_text.h"
#include "text/trim.h"

namespace nuvelo {
namespace {

TEST(Trim, TakesOffTheBlanksAtBothEndsOnly) {
  struct Case {
    const char* text;
    Blanks blanks;
    const char* expected;
  };
  // clang-format off
  const Case kCases[] = {
      {"  12:34 ", Blanks::Ascii, "12:34"},
      {"\t139.5\t ", Blanks::Ascii, "139.5"},
      {"New York City", Blanks::Ascii, "New York City"},
      {" a  b ", Blanks::Ascii, "a  b"},
      {"   ", Blanks::Ascii, ""},
      {"", Blanks::Ascii, ""},
      {"　東　京　", Blanks::Ascii, "　東　京　"},
      {"　東　京　", Blanks::WithIdeographic, "東　京"},
      {" \t　津　 ", Blanks::WithIdeographic, "津"},
      {"　　", Blanks::WithIdeographic, ""},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Trim(c.text, c.blanks), c.expected);
  }
}

TEST(ParseNumber, ReadsPlainDecimalNumbersAndRefusesTheRest) {
  struct Case {
    const char* text;
    double expected;  // NAN: refused with InputError
  };
  // clang-format off
  const Case kCases[] = {
      {"139.741464", 139.741464}, {" -35.5\t", -35.5}, {"+12", 12.0}, {".5", 0.5}, {"5.", 5.0},
      {"1e3", 1000.0}, {"2.5E-1", 0.25},
      {"", NAN}, {"  ", NAN}, {"1,5", NAN}, {"inf", NAN}, {"nan", NAN}, {"0x10", NAN}, {"1e", NAN},
      {"+-1", NAN}, {"1e400", NAN}, {"１２", NAN}, {"12 m", NAN},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    if (std::isnan(c.expected)) {
      EXPECT_THROW(ParseNumber(c.text, "東経"), InputError);
    } else {
      EXPECT_EQ(ParseNumber(c.text, "東経"), c.expected);
    }
  }
}

TEST(ParseNumber, NamesTheFieldAndTheText) {
  try {
    ParseNumber("east", "東経（度）");
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), "東経（度）の「east」は数値ではありません。");
  }
}

TEST(ParseElevationText, ReadsMetresWithFullWidthFormsAndAUnit) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // clang-format off
  const Case kCases[] = {
      {"12", 12.0}, {" 12.5 ", 12.5}, {"-3", -3.0}, {"5 m", 5.0}, {"5m", 5.0}, {"１２．５ｍ", 12.5},
      {"　３３３　", 333.0}, {"\t40\t", 40.0},
      {"", std::nullopt}, {"m", std::nullopt}, {"5 km", std::nullopt}, {"abc", std::nullopt},
      {"5 m m", std::nullopt},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseElevationText(c.text), c.expected);
  }
}

}  // namespace
}  // namespace nuvelo
