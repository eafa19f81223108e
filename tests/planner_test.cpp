#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/civil_days.h"
#include "core/errors.h"
#include "output/alignment_text.h"
#include "planner/alignments.h"
#include "planner/sight_line.h"
#include "planner/targets.h"

namespace nuvelo {
namespace {

const GroundPoint kTocho{35.6895, 139.6917, 45.0};

Target FujiSummit() { return *BuiltInTargetNamed("富士山"); }

TEST(BuiltInTargets, NamedWithTheirSurveyedFiguresBlanksNotCounted) {
  struct Case {
    const char* name;
    double latitude, longitude, height;  // the published figures, degrees and metres
  };
  const Case kCases[] = {
      {"富士山", 35.360556, 138.7275, 3776.0},
      {"　富士山 ", 35.360556, 138.7275, 3776.0},
      {"東京 スカイツリー", 35.710139, 139.810833, 634.0},
      {"北岳", 35.674167, 138.238889, 3193.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<Target> target = BuiltInTargetNamed(c.name);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->Point.Latitude, c.latitude, 1e-6);  // to a tenth of a second of arc
    EXPECT_NEAR(target->Point.Longitude, c.longitude, 1e-6);
    EXPECT_EQ(target->Point.Height, c.height);
  }
  EXPECT_FALSE(BuiltInTargetNamed("富士"));
  EXPECT_FALSE(BuiltInTargetNamed(""));
}

TEST(SightLineTo, ElevationAngleOverTheCurvatureWithTerrestrialRefraction) {
  // A 1000 m top 10 km away along the equator from sea level: atan(0.1) = 5.710593° lowered by
  // d (1 - k) / 2R = 0.039077° (R = 6378137 m, the prime vertical there); the exact sphere differs by
  // under a thousandth of a degree. Equal heights 20 km apart: only the drop, 0.078153°.
  struct Case {
    const char* what;
    GroundPoint observer;
    GroundPoint top;
    double altitude;
  };
  const Case kCases[] = {
      {"higher top", {0.0, 100.0, 0.0}, {0.0, 100.089832, 1000.0}, 5.710593 - 0.039077},
      {"equal heights", {0.0, 100.0, 500.0}, {0.0, 100.179664, 500.0}, -0.078153},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SightLine line = SightLineTo(c.observer, {"top", c.top});
    EXPECT_NEAR(line.Azimuth, 90.0, 1e-6);
    EXPECT_NEAR(line.Altitude, c.altitude, 1e-3);
    EXPECT_FALSE(line.Hidden);
  }
}

TEST(SightLineTo, ATopBeyondTheHorizonIsHidden) {
  // From 100 m the refracted horizon of a sphere 1 / 0.87 times the earth's lies about 38.3 km off: a
  // top at sea level is seen at 37 km and hidden at 40 km; a 3776 m top from 札幌 is far below it.
  struct Case {
    const char* what;
    GroundPoint observer;
    GroundPoint top;
    bool hidden;
  };
  const Case kCases[] = {
      {"sea level at 37 km", {0.0, 100.0, 100.0}, {0.0, 100.0 + 37.0 / 111.3195, 0.0}, false},
      {"sea level at 40 km", {0.0, 100.0, 100.0}, {0.0, 100.0 + 40.0 / 111.3195, 0.0}, true},
      {"富士山 from 札幌", {43.0642, 141.3469, 30.0}, FujiSummit().Point, true},
      {"富士山 from 東京", kTocho, FujiSummit().Point, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const SightLine line = SightLineTo(c.observer, {"top", c.top});
    EXPECT_EQ(line.Hidden, c.hidden);
    EXPECT_TRUE(std::isfinite(line.Altitude));
  }
}

TEST(PlanAlignments, ClearMessagesForAHiddenTargetAnEmptyDistanceAndAReversedRange) {
  const GroundPoint sapporo{43.0642, 141.3469, 30.0};
  try {
    PlanAlignments(sapporo, FujiSummit(), SkyBody::Sun, {2024, 1, 1}, {2024, 1, 31});
    ADD_FAILURE() << "a hidden target gave no error";
  } catch (const CalculationError& e) {
    EXPECT_NE(std::string(e.what()).find("目標「富士山」は地球の丸みに隠れて"), std::string::npos) << e.what();
  }
  try {
    PlanAlignments(FujiSummit().Point, FujiSummit(), SkyBody::Moon, {2024, 1, 1}, {2024, 1, 31});
    ADD_FAILURE() << "a target at the observer gave no error";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("観測地と同じ位置"), std::string::npos) << e.what();
  }
  EXPECT_THROW(PlanAlignments(kTocho, FujiSummit(), SkyBody::Sun, {2024, 2, 1}, {2024, 1, 31}), InputError);
}

// The reference file's cases: the sight line and the passages an independent computation found.
struct ReferencePass {
  CalendarDate date;
  double seconds;
  std::string side;
  double azimuth, altitude, semiDiameter, offset;
};
struct ReferenceCase {
  std::string name, body, target;
  GroundPoint observer;
  int year;
  double distance, azimuth, altitude;
  std::vector<ReferencePass> passes;
};

std::vector<ReferenceCase> ReadReference() {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/alignments_reference.txt");
  std::vector<ReferenceCase> cases;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string kind;
    line >> kind;
    if (kind == "line") {
      ReferenceCase c;
      line >> c.name >> c.body >> c.target >> c.observer.Latitude >> c.observer.Longitude >> c.observer.Height >>
          c.year >> c.distance >> c.azimuth >> c.altitude;
      cases.push_back(c);
    } else if (kind == "pass") {
      ReferencePass p;
      std::string name, body, date;
      line >> name >> body >> date >> p.seconds >> p.side >> p.azimuth >> p.altitude >> p.semiDiameter >> p.offset;
      p.date = {std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))};
      cases.back().passes.push_back(p);
    }
  }
  return cases;
}

TEST(PlanAlignments, AgreeWithAnIndependentComputation) {
  // Within 30 s of time and 0.01° of offset: the program's sun and moon series against PyEphem's; the
  // sight line within a millimetre and 1e-6° (both on GeographicLib). A passage within 0.01° of the
  // grazing margin may fall on either side of it and is not required of the other list.
  const std::vector<ReferenceCase> cases = ReadReference();
  ASSERT_FALSE(cases.empty());
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name + " " + c.body);
    const std::optional<Target> target = BuiltInTargetNamed(c.target);
    ASSERT_TRUE(target);
    const AlignmentPlan plan = PlanAlignments(c.observer, *target, c.body == "sun" ? SkyBody::Sun : SkyBody::Moon,
                                              {c.year, 1, 1}, {c.year, 12, 31});
    EXPECT_NEAR(plan.Line.DistanceMetres, c.distance, 1e-3);
    EXPECT_NEAR(plan.Line.Azimuth, c.azimuth, 1e-6);
    EXPECT_NEAR(plan.Line.Altitude, c.altitude, 1e-6);
    const auto matches = [](const Alignment& a, const ReferencePass& p) {
      return SameDate(a.Date, p.date) && std::fabs(a.Hour * 3600.0 - p.seconds) <= 30.0;
    };
    for (const ReferencePass& p : c.passes) {
      SCOPED_TRACE(std::to_string(p.date.Month) + "/" + std::to_string(p.date.Day) + " " + std::to_string(p.seconds));
      const Alignment* found = nullptr;
      for (const Alignment& a : plan.Alignments) {
        if (matches(a, p)) found = &a;
      }
      if (!found) {
        EXPECT_GT(std::fabs(p.offset), kGrazingMargin - 0.01) << "missing passage";
        continue;
      }
      EXPECT_EQ(found->Side == SkySide::Rise ? "rise" : "set", p.side);
      EXPECT_NEAR(found->Offset, p.offset, 0.01);
      EXPECT_NEAR(found->Altitude, p.altitude, 0.01);
      EXPECT_NEAR(found->Azimuth, p.azimuth, 1e-3);
      EXPECT_NEAR(found->SemiDiameter, p.semiDiameter, 0.002);
      EXPECT_EQ(found->Grazing, std::fabs(found->Offset) > found->SemiDiameter);
    }
    for (const Alignment& a : plan.Alignments) {
      bool known = false;
      for (const ReferencePass& p : c.passes) known = known || matches(a, p);
      EXPECT_TRUE(known || std::fabs(a.Offset) > kGrazingMargin - 0.01)
          << "a passage the reference lacks: " << a.Date.Month << "/" << a.Date.Day << " " << a.Hour;
    }
  }
}

TEST(PlanAlignments, TheMoonsAgeAndLightAtAPassage) {
  // 2024-02-10: the moon sets over 富士山 from 東京都庁 at 17:19:31, 9 h 20 min after the new moon of
  // 07:59 (PyEphem): an age of 0.389 days within a few minutes, a disc all but unlit.
  const AlignmentPlan plan = PlanAlignments(kTocho, FujiSummit(), SkyBody::Moon, {2024, 2, 10}, {2024, 2, 10});
  ASSERT_EQ(plan.Alignments.size(), 1u);
  const Alignment& a = plan.Alignments.front();
  EXPECT_NEAR(a.MoonAge, 0.389, 0.005);
  EXPECT_LT(a.Illumination, 1.0);
  EXPECT_GE(a.Illumination, 0.0);
  const AlignmentPlan sun = PlanAlignments(kTocho, FujiSummit(), SkyBody::Sun, {2024, 2, 1}, {2024, 2, 1});
  ASSERT_EQ(sun.Alignments.size(), 1u);
  EXPECT_EQ(sun.Alignments.front().MoonAge, -1.0);
  EXPECT_EQ(sun.Alignments.front().Illumination, -1.0);
}

// `point` moved `metres` towards `azimuth`, on a local plane (a few hundred metres).
GroundPoint Moved(const GroundPoint& point, double metres, double azimuth) {
  const double radians = azimuth * M_PI / 180.0;
  const double metresPerDegree = 111320.0;
  return {point.Latitude + metres * std::cos(radians) / metresPerDegree,
          point.Longitude + metres * std::sin(radians) / (metresPerDegree * std::cos(point.Latitude * M_PI / 180.0)),
          point.Height};
}

TEST(WhereToStand, MovingThereBringsTheCentreOntoTheTop) {
  // Moved as told, the same day's passage has its centre on the top within 0.03°: the path is taken as
  // straight and the distance as unchanged over the few hundred metres.
  struct Case {
    const char* what;
    GroundPoint observer;
    SkyBody body;
    CalendarDate date;
  };
  const Case kCases[] = {
      {"東京都庁, sunset, below the top", kTocho, SkyBody::Sun, {2024, 2, 1}},
      {"東京都庁, sunset, above the top", kTocho, SkyBody::Sun, {2024, 11, 8}},
      {"田貫湖, sunrise", {35.3450, 138.5600, 660.0}, SkyBody::Sun, {2024, 4, 20}},
      {"江の島, moonset", {35.2999, 139.4800, 30.0}, SkyBody::Moon, {2025, 1, 18}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const AlignmentPlan plan = PlanAlignments(c.observer, FujiSummit(), c.body, c.date, c.date);
    ASSERT_EQ(plan.Alignments.size(), 1u);
    const StandShift shift = WhereToStand(plan.Alignments.front(), plan.Line);
    EXPECT_GT(shift.Metres, 10.0);
    EXPECT_NEAR(std::fabs(std::remainder(shift.Azimuth - plan.Line.Azimuth, 360.0)), 90.0, 1e-9);
    const AlignmentPlan moved =
        PlanAlignments(Moved(c.observer, shift.Metres, shift.Azimuth), FujiSummit(), c.body, c.date, c.date);
    ASSERT_EQ(moved.Alignments.size(), 1u);
    EXPECT_NEAR(moved.Alignments.front().Offset, 0.0, 0.03);
  }
  Alignment level;
  level.Offset = 0.2;
  level.PathSlope = 0.0;
  EXPECT_EQ(WhereToStand(level, SightLine{}).Metres, -1.0);
}

TEST(AlignmentLine, DateTimeSideAzimuthAltitudeAndOffset) {
  struct Case {
    CalendarDate date;
    double hour;
    SkyBody body;
    SkySide side;
    double azimuth, altitude, offset;
    bool grazing;
    const char* line;
  };
  // clang-format off
  const Case kCases[] = {
      {{2024, 2, 1}, 16.0 + 56.0 / 60 + 23.6 / 3600, SkyBody::Sun, SkySide::Set, 250.1234, 1.0456, 0.0234, false,
       "2024/02/01 16:56:24 日没側 方位 250.12° 高度 1.05° ずれ +0.02°"},
      {{2024, 4, 20}, 6.0 + 5.0 / 60 + 9.2 / 3600, SkyBody::Sun, SkySide::Rise, 83.4843, 11.0153, -0.4166, true,
       "2024/04/20 06:05:09 日出側 方位 83.48° 高度 11.02° ずれ -0.42° かすめる"},
      {{2025, 1, 18}, 9.0 + 5.0 / 60 + 58.0 / 3600, SkyBody::Moon, SkySide::Set, 275.8351, 2.383, -0.004, false,
       "2025/01/18 09:05:58 月没側 方位 275.84° 高度 2.38° ずれ +0.00°"},
      {{2025, 6, 30}, 0.5 / 3600, SkyBody::Moon, SkySide::Rise, 75.0, -1.5, 0.9, true,
       "2025/06/30 00:00:01 月出側 方位 75.00° 高度 -1.50° ずれ +0.90° かすめる"},
      // Half a second before midnight rounds to 0:00:00 of the next date, across a year's end.
      {{2025, 12, 31}, 24.0 - 0.5 / 3600, SkyBody::Moon, SkySide::Set, 290.0, 0.5, 0.1, false,
       "2026/01/01 00:00:00 月没側 方位 290.00° 高度 0.50° ずれ +0.10°"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    Alignment a;
    a.Date = c.date;
    a.Hour = c.hour;
    a.Body = c.body;
    a.Side = c.side;
    a.Azimuth = c.azimuth;
    a.Altitude = c.altitude;
    a.Offset = c.offset;
    a.Grazing = c.grazing;
    EXPECT_EQ(AlignmentLine(a), c.line);
  }
}

}  // namespace
}  // namespace nuvelo
