#include <gtest/gtest.h>

#include <limits>

#include "core/errors.h"
#include "core/geodesic.h"

namespace nuvelo {
namespace {

TEST(WorldGeodesicBetween, DistancesAndAzimuthsOnTheEllipsoid) {
  // From python3-geographiclib 2.0, Geodesic.WGS84.Inverse: within 1 mm and 1e-8 degrees (both solve
  // the geodesic to round-off).
  struct Case {
    const char* path;
    double latitude1, longitude1, latitude2, longitude2;
    double metres, azimuth, finalAzimuth;
  };
  // clang-format off
  const Case kCases[] = {
      {"千代田区→那覇市", 35.69388889, 139.7536111, 26.212295, 127.679218,
       1558365.557541, 360 - 129.076080079, 360 - 135.324814654},
      {"札幌市→与那国町", 43.06208877, 141.3543886, 24.46805556, 123.0047222,
       2660065.849677, 360 - 134.943505070, 360 - 145.339121718},
      {"nearly antipodal", 0.0, 0.0, 0.5, 179.5, 19936288.578965, 25.671872868, 154.327085470},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const WorldGeodesic g = WorldGeodesicBetween(c.latitude1, c.longitude1, c.latitude2, c.longitude2);
    EXPECT_NEAR(g.DistanceMetres, c.metres, 1e-3);
    EXPECT_NEAR(g.Azimuth, c.azimuth, 1e-8);
    EXPECT_NEAR(g.FinalAzimuth, c.finalAzimuth, 1e-8);
  }
  EXPECT_EQ(WorldGeodesicBetween(35.0, 139.0, 35.0, 139.0).DistanceMetres, 0.0);
  EXPECT_THROW(WorldGeodesicBetween(35.0, 139.0, 91.0, 139.0), InputError);  // as CheckWorldPoint
}

TEST(CheckWorldPoint, APointNotOnTheEarthIsAnInputError) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    double latitude;
    double longitude;
    bool onTheEarth;
  };
  // clang-format off
  const Case kCases[] = {
      {90.0, 0.0, true}, {-90.0, 0.0, true}, {35.0, 400.0, true}, {35.0, -181.0, true},
      {90.5, 0.0, false}, {-91.0, 0.0, false}, {kNaN, 139.0, false}, {35.0, kNaN, false}, {35.0, kInfinity, false},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
    if (c.onTheEarth) {
      EXPECT_NO_THROW(CheckWorldPoint(c.latitude, c.longitude));
    } else {
      EXPECT_THROW(CheckWorldPoint(c.latitude, c.longitude), InputError);
    }
  }
}

}  // namespace
}  // namespace nuvelo
