#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/day_result.h"

class QPainter;
class QRectF;

namespace nuvelo {

// One direction on the day's compass rose.
enum class CompassRayKind { SunRise, SunSet, SunTransit, MoonRise, MoonSet, MoonTransit, Target };
struct CompassRay {
  CompassRayKind Kind = CompassRayKind::Target;
  double Azimuth = 0.0;  // degrees from north through east
  QString Label;         // "日出 7:02"
};

struct CompassRose {
  QString Title;
  std::vector<CompassRay> Rays;
};

// A target's direction for the rose: its name and azimuth from the place.
struct CompassTarget {
  QString Name;
  double Azimuth = 0.0;
};

// The rose of `day`: sunrise and sunset, moonrise and moonset at their azimuths, the transits due south
// (the sun and the moon stand at their highest on the meridian), and `target` when given. An event the
// day lacks (-1) has no ray.
CompassRose CompassRoseOf(const DayResult& day, const QString& title, const std::optional<CompassTarget>& target);

// Draws the rose into `target`: a circle with the 16 points named (北, 北北東, …), each ray from the centre
// to the rim in its body's colour (the target's in red) with its label beyond the rim, and the title.
// The one routine for the screen, a PDF page and the printer.
void PaintCompassRose(QPainter& painter, const QRectF& target, const CompassRose& rose);

}  // namespace nuvelo
