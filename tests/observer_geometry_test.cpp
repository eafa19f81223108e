#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/errors.h"
#include "core/observer_geometry.h"

namespace nuvelo {
namespace {

TEST(AzimuthAndAltitude, BodyOnTheMeridianStandsSouthWithRefractionAdded) {
  const HorizontalPosition p = AzimuthAndAltitude(0, 35, 0, 0);
  EXPECT_EQ(p.Azimuth, 180.0);
  EXPECT_NEAR(p.Altitude, 55 + 0.0167 / std::tan((55 + 8.6 / 59.4) * kRadiansPerDegree), 1e-12);
}

TEST(AzimuthAndAltitude, AzimuthCountsFromNorthThroughEast) {
  // A body on the celestial equator six hours before and after the meridian: east and west.
  EXPECT_NEAR(AzimuthAndAltitude(0, 35, -90, -90).Azimuth, 90.0, 1e-9);
  EXPECT_NEAR(AzimuthAndAltitude(0, 35, 90, 90).Azimuth, 270.0, 1e-9);
  // North of the zenith at upper culmination: azimuth 0 (or 360 - tiny), never negative.
  const double north = AzimuthAndAltitude(60, 35, 0, 0).Azimuth;
  EXPECT_TRUE(north == 0.0 || north > 359.999) << north;
}

TEST(AzimuthAndAltitude, ZeroDenominatorIsACalculationError) {
  // On the equator, a body on the celestial equator: the azimuth's denominator is exactly 0.
  EXPECT_THROW(AzimuthAndAltitude(0, 0, 30, 30), CalculationError);
}

TEST(HorizonDipDeg, GrowsWithTheRootOfElevationAndRefusesNegativeElevation) {
  EXPECT_EQ(HorizonDipDeg(0), 0.0);
  EXPECT_NEAR(HorizonDipDeg(3776), 0.0353333 * std::sqrt(3776.0), 1e-15);
  EXPECT_NEAR(HorizonDipDeg(3776), 2.17, 0.01);  // about 2°10′ from the summit of Fuji
  try {
    HorizonDipDeg(-5);
    FAIL() << "no error for a negative elevation";
  } catch (const CalculationError& e) {
    EXPECT_NE(std::string(e.what()).find("標高 -5 m"), std::string::npos) << e.what();
  }
}

TEST(LocalSiderealDeg, MatchesGreenwichSiderealTimeAtTheEpoch) {
  // T = 0 is 2000 January 1, 12:00 TT, that is 21:00 JST less ΔT (64 s). Greenwich mean sidereal
  // time at 12:00 UT that day is 280.4606°; 64 s earlier it is 0.2674° less.
  const double f = 0.875 - 64.0 / 86400.0;
  EXPECT_NEAR(LocalSiderealDeg(0, f, 0), 280.4606 - 0.2674, 0.002);
  // East longitude adds directly.
  EXPECT_NEAR(LocalSiderealDeg(0, f, 20.0) - LocalSiderealDeg(0, f, 0), 20.0, 1e-9);
}

TEST(ObliquityDeg, DecreasesSlowlyFromItsJ2000Value) {
  EXPECT_EQ(ObliquityDeg(0), 23.439291);
  EXPECT_NEAR(ObliquityDeg(100), 23.439291 - 0.0130042, 1e-12);
}

TEST(ToTokyoDatum, MovesAPointNearTokyoSlightlyEastAndSouth) {
  const TokyoDatumPlace p = ToTokyoDatum(139.741464, 35.657694);
  EXPECT_GT(p.Longitude - 139.741464, 0.001);
  EXPECT_LT(p.Longitude - 139.741464, 0.005);
  EXPECT_LT(p.Latitude - 35.657694, -0.001);
  EXPECT_GT(p.Latitude - 35.657694, -0.005);
}

}  // namespace
}  // namespace nuvelo
