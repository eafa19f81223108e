#pragma once

#include <string>
#include <vector>

#include "core/time_base.h"
#include "planner/body_seen.h"
#include "planner/sight_line.h"
#include "planner/targets.h"

namespace nuvelo {

// The centre's altitude may pass this far from the target's and still be listed, as grazing (かすめる).
inline constexpr double kGrazingMargin = 1.0;

enum class SkySide { Rise, Set };

// One passage of the sun's or the moon's centre through the target's azimuth.
struct Alignment {
  CalendarDate Date{};
  double Hour = 0.0;  // JST, hours after 0:00 of Date
  SkyBody Body = SkyBody::Sun;
  SkySide Side = SkySide::Rise;  // east of the meridian (rising) or west of it (setting)
  double Azimuth = 0.0;          // the body's centre, degrees
  double Altitude = 0.0;         // the body's centre, apparent, degrees
  double SemiDiameter = 0.0;     // degrees
  double Offset = 0.0;           // Altitude minus the target's apparent altitude, degrees (0: centre on the top)
  bool Grazing = false;          // |Offset| is above SemiDiameter: the disc passes beside the top
  double PathSlope = 0.0;        // degrees of altitude per degree of azimuth along the body's path there
  double MoonAge = -1.0;         // days, at the instant; -1 for the sun
  double Illumination = -1.0;    // percent of the moon's disc lit; -1 for the sun
};

// What a search gives: the line of sight and every passage within kGrazingMargin, in time order.
struct AlignmentPlan {
  SightLine Line;
  std::vector<Alignment> Alignments;
};

// "目標「富士山」は地球の丸みに隠れて、この観測地からは見えません（距離 …）。": why no passage over a
// hidden target can be seen.
std::string HiddenTargetText(const Target& target, const SightLine& line);

// Every instant from 0:00 JST of `first` to 24:00 of `last` at which the centre of `body` crosses the
// azimuth of `target` while its altitude lies within kGrazingMargin of the target's apparent altitude.
// Given:    observer   the eye's place and height (WGS 84)
//           target     the top aimed at
//           body       the sun or the moon
//           first, last  the dates, both included
// Returned: the sight line, and the passages, each to a fraction of a second (the azimuth is sampled
//           every half hour and each crossing narrowed by false position); an alignment where |Offset| is within the
//           semi-diameter, grazing otherwise.
// Notes:    throws InputError where the target is at the observer (SightLineTo) or `last` precedes
//           `first`, and CalculationError when the target is hidden below the horizon.
AlignmentPlan PlanAlignments(const GroundPoint& observer, const Target& target, SkyBody body, CalendarDate first,
                             CalendarDate last);

// Where to stand for the centre to pass over the top: how far to move across the line of sight, and in
// which direction. Moving sideways turns the target's azimuth by the distance moved over the distance
// to it; the body meets the target's altitude Offset / PathSlope degrees of azimuth away from where it
// crosses now.
struct StandShift {
  double Metres = 0.0;   // at least 0
  double Azimuth = 0.0;  // the direction to move, degrees from north through east
};
StandShift WhereToStand(const Alignment& alignment, const SightLine& line);

// The body seen every minute from `minutes` before to `minutes` after `hour` of `date`: its path across
// the target for the planner's picture. Hours before 0 or past 24 are those of the neighbouring dates.
struct PathPoint {
  double Hour = 0.0;
  BodySeen Seen;
};
std::vector<PathPoint> BodyPathAround(const GroundPoint& observer, SkyBody body, CalendarDate date, double hour,
                                      int minutes);

// The date after `date`.
CalendarDate NextDate(CalendarDate date);

}  // namespace nuvelo
