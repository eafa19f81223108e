#include "planner/alignments.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "calendar/moon_age.h"
#include "calendar/moon_phases.h"
#include "core/angles.h"
#include "core/day_result.h"
#include "core/errors.h"
#include "core/roots.h"

namespace nuvelo {

namespace {

// The azimuth is sampled this often, hours; the body climbs or sinks at most about 7.5° between two.
constexpr double kSampleHours = 0.5;
// A stretch between two samples is searched only when one end lies this close to the target's altitude.
constexpr double kSampleAltitudeWindow = kGrazingMargin + 8.0;
// Crossings are narrowed to this width, hours (a few hundredths of a second).
constexpr double kCrossingHours = 1e-5;
constexpr int kCrossingPasses = 60;
// The slope of the path is taken over this much time either side of a crossing, hours (half a minute).
constexpr double kSlopeHours = 0.5 / 60.0;
// A path flatter than this (degrees per degree) gives no place to stand.
constexpr double kLeastSlope = 1e-6;

// The body's azimuth minus the target's, in (-180, 180].
double AzimuthAfter(const BodySeen& seen, double targetAzimuth) {
  return std::remainder(seen.Azimuth - targetAzimuth, 360.0);
}

// The centre crosses the target's azimuth between two samples: the difference changes sign without
// jumping across the opposite direction.
bool Crosses(double before, double after) {
  return (before < 0.0) != (after < 0.0) && std::fabs(after - before) < 180.0;
}

bool Precedes(CalendarDate a, CalendarDate b) {
  if (a.Year != b.Year) return a.Year < b.Year;
  if (a.Month != b.Month) return a.Month < b.Month;
  return a.Day < b.Day;
}

std::string DateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.Year, date.Month, date.Day);
  return text;
}

// The passage between `early` and `late` (hours, the azimuth difference changing sign between them).
Alignment Passage(CalcState& state, SkyBody body, const SightLine& line, CalendarDate date, double early, double late) {
  const auto difference = [&](double hour) { return AzimuthAfter(BodySeenAt(state, body, hour), line.Azimuth); };
  const RootBracket bracket =
      FalsePosition(difference, early, difference(early), late, difference(late), kCrossingHours, kCrossingPasses);
  const double hour = bracket.Estimate;
  const BodySeen before = BodySeenAt(state, body, hour - kSlopeHours);
  const BodySeen after = BodySeenAt(state, body, hour + kSlopeHours);
  const BodySeen seen = BodySeenAt(state, body, hour);

  Alignment passage;
  passage.Date = date;
  passage.Hour = hour;
  passage.Body = body;
  passage.Side = seen.HourAngle < 0.0 ? SkySide::Rise : SkySide::Set;
  passage.Azimuth = seen.Azimuth;
  passage.Altitude = seen.Altitude;
  passage.SemiDiameter = seen.SemiDiameter;
  passage.Offset = seen.Altitude - line.Altitude;
  passage.Grazing = std::fabs(passage.Offset) > seen.SemiDiameter;
  const double turned = std::remainder(after.Azimuth - before.Azimuth, 360.0);
  passage.PathSlope = turned == 0.0 ? 0.0 : (after.Altitude - before.Altitude) / turned;
  if (body == SkyBody::Moon) {
    DayResult day;
    ComputeMoonAge(state, day, hour);
    passage.MoonAge = day.MoonAge;
    passage.Illumination = 100.0 * MoonIlluminationAt(state, hour).LitFraction;
  }
  return passage;
}

}  // namespace

CalendarDate NextDate(CalendarDate date) {
  if (date.Day < DaysInMonth(date.Year, date.Month)) return {date.Year, date.Month, date.Day + 1};
  if (date.Month < 12) return {date.Year, date.Month + 1, 1};
  return {date.Year + 1, 1, 1};
}

std::string HiddenTargetText(const Target& target, const SightLine& line) {
  char text[320];
  std::snprintf(text, sizeof text,
                "目標「%s」は地球の丸みに隠れて、この観測地からは見えません（距離 %.1f km、方位 %.2f°、"
                "見かけの高度 %.2f°）。",
                target.Name.c_str(), line.DistanceMetres / 1000.0, line.Azimuth, line.Altitude);
  return text;
}

AlignmentPlan PlanAlignments(const GroundPoint& observer, const Target& target, SkyBody body, CalendarDate first,
                             CalendarDate last) {
  if (Precedes(last, first)) {
    throw InputError("期間の終わり " + DateText(last) + " が始め " + DateText(first) + " より前です。");
  }
  AlignmentPlan plan;
  plan.Line = SightLineTo(observer, target);
  if (plan.Line.Hidden) throw CalculationError(HiddenTargetText(target, plan.Line));
  const int samples = static_cast<int>(std::lround(24.0 / kSampleHours));
  for (CalendarDate date = first; !Precedes(last, date); date = NextDate(date)) {
    CalcState state = StateForDate(observer, date);
    BodySeen previous = BodySeenAt(state, body, 0.0);
    for (int i = 1; i <= samples; ++i) {
      const double early = (i - 1) * kSampleHours;
      const double late = i * kSampleHours;
      const BodySeen next = BodySeenAt(state, body, late);
      const bool near = std::fabs(previous.Altitude - plan.Line.Altitude) < kSampleAltitudeWindow ||
                        std::fabs(next.Altitude - plan.Line.Altitude) < kSampleAltitudeWindow;
      // A crossing at exactly 24:00 belongs to the next date.
      const double before = AzimuthAfter(previous, plan.Line.Azimuth);
      const double after = AzimuthAfter(next, plan.Line.Azimuth);
      if (near && Crosses(before, after) && !(i == samples && after == 0.0)) {
        const Alignment passage = Passage(state, body, plan.Line, date, early, late);
        if (std::fabs(passage.Offset) <= kGrazingMargin) plan.Alignments.push_back(passage);
      }
      previous = next;
    }
  }
  return plan;
}

std::vector<PathPoint> BodyPathAround(const GroundPoint& observer, SkyBody body, CalendarDate date, double hour,
                                      int minutes) {
  CalcState state = StateForDate(observer, date);
  const double first = std::round(hour * 60.0) - minutes;
  std::vector<PathPoint> path;
  for (int i = 0; i <= 2 * minutes; ++i) {
    const double at = (first + i) / 60.0;
    path.push_back({at, BodySeenAt(state, body, at)});
  }
  return path;
}

StandShift WhereToStand(const Alignment& alignment, const SightLine& line) {
  if (std::fabs(alignment.PathSlope) < kLeastSlope) return {-1.0, line.Azimuth};
  // Positive: the target has to turn left (its azimuth to fall), so the observer moves to the right.
  const double turn = alignment.Offset / alignment.PathSlope;
  const double metres = turn * kRadiansPerDegree * line.DistanceMetres;
  const double direction = std::fmod(line.Azimuth + (metres >= 0.0 ? 90.0 : 270.0), 360.0);
  return {std::fabs(metres), direction};
}

}  // namespace nuvelo
