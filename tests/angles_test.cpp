#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"

namespace nuvelo {
namespace {

TEST(NormalizeDegrees, ReducesIntoTheRangesOfRepeatedTurns) {
  struct Case {
    double x;
    double expected;
  };
  // clang-format off
  const Case kCases[] = {
      {360, 360}, {720, 360}, {725, 5}, {0, 0}, {-30, 330}, {-360, 0}, {-725, 355}, {10, 10}, {360.5, 0.5},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(NormalizeDegrees(c.x), c.expected);
  }
}

// The moon's arguments reach millions of degrees by 2100: the remainder must be exactly what turn
// after turn of subtraction would leave, to the last bit.
TEST(NormalizeDegrees, LargeArgumentsMatchTurnByTurnSubtraction) {
  const double kArguments[] = {2351234.567891, 2350800.0, 1e6 + 1e-7, -2351234.567891, 481267.88123421};
  for (double x : kArguments) {
    SCOPED_TRACE(x);
    double expected = x;
    if (x > 360) {
      while (expected > 360) expected -= 360;
    } else {
      while (expected < 0) expected += 360;
    }
    EXPECT_EQ(NormalizeDegrees(x), expected);
  }
}

TEST(ArcFunctions, TakeDegreesAndRefuseValuesOutsideTheirDomain) {
  EXPECT_NEAR(*ArcSinDegrees(0.5), 30.0, 1e-12);
  EXPECT_NEAR(*ArcCosDegrees(0.5), 60.0, 1e-12);
  EXPECT_EQ(*ArcCosDegrees(-1.0), 180.0);
  EXPECT_EQ(*ArcSinDegrees(1.0), 90.0);
  EXPECT_FALSE(ArcCosDegrees(1.0000001).has_value());
  EXPECT_FALSE(ArcSinDegrees(-1.5).has_value());
  EXPECT_FALSE(ArcCosDegrees(std::nan("")).has_value());
}

}  // namespace
}  // namespace nuvelo
