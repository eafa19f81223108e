#include <gtest/gtest.h>

#include "form/place_fields.h"

namespace nuvelo {
namespace {

TEST(PlaceFieldTexts, ShowTypedAnglesAndElevationsInDecimals) {
  struct Case {
    const char* typed;
    const char* angle;      // what a longitude or latitude field then holds, "" when it keeps the text
    const char* elevation;  // what the elevation field then holds, "" when it keeps the text
  };
  // clang-format off
  const Case kCases[] = {
      {"141°21′",        "141.35",      ""},
      {"141 21 0",       "141.35",      ""},
      {"141度21分",      "141.35",      ""},
      {"-35 30",         "-35.5",       ""},
      {"１４１．３５",   "141.35",      "141.35"},
      {"１２ｍ",         "",            "12"},
      {"5 ｍ",           "",            "5"},
      {" 35.657694",     "",            ""},  // a decimal number stays as typed, blanks and all
      {"12.0",           "",            ""},
      {"1e999",          "",            ""},  // no number: the run reports it as typed
      {"abc",            "",            ""},
      {"",               "",            ""},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(AngleFieldText(c.typed).value_or(""), c.angle);
    EXPECT_EQ(ElevationFieldText(c.typed).value_or(""), c.elevation);
  }
}

}  // namespace
}  // namespace nuvelo
