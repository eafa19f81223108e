#include "drawing/compass_rose.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "drawing/colours.h"
#include "text/compass_points.h"

namespace nuvelo {

namespace {

const QColor kSunRayColour(0xe0, 0x6c, 0x00);
const QColor kTargetRayColour(0xd0, 0x10, 0x10);

QString HourText(float hour) {
  const long minutes = std::lround(hour * 60.0);
  return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QColor ColourOf(CompassRayKind kind) {
  switch (kind) {
    case CompassRayKind::SunRise:
    case CompassRayKind::SunSet:
    case CompassRayKind::SunTransit: return kSunRayColour;
    case CompassRayKind::MoonRise:
    case CompassRayKind::MoonSet:
    case CompassRayKind::MoonTransit: return kPhaseColour;
    case CompassRayKind::Target: return kTargetRayColour;
  }
  return kInkColour;
}

}  // namespace

CompassRose CompassRoseOf(const DayResult& day, const QString& title, const std::optional<CompassTarget>& target) {
  CompassRose rose;
  rose.Title = title;
  const auto add = [&](CompassRayKind kind, float hour, double azimuth, const char* name) {
    if (hour < 0.0f || azimuth < 0.0) return;
    rose.Rays.push_back({kind, azimuth, QString::fromUtf8(name) + QLatin1Char(' ') + HourText(hour)});
  };
  add(CompassRayKind::SunRise, day.SunRise, day.SunRiseAzimuth, "日出");
  add(CompassRayKind::SunSet, day.SunSet, day.SunSetAzimuth, "日没");
  add(CompassRayKind::SunTransit, day.SunTransit, 180.0, "南中");
  add(CompassRayKind::MoonRise, day.MoonRise, day.MoonRiseAzimuth, "月出");
  add(CompassRayKind::MoonSet, day.MoonSet, day.MoonSetAzimuth, "月没");
  add(CompassRayKind::MoonTransit, day.MoonTransit, 180.0, "月南中");
  if (target) rose.Rays.push_back({CompassRayKind::Target, target->Azimuth, target->Name});
  return rose;
}

void PaintCompassRose(QPainter& painter, const QRectF& target, const CompassRose& rose) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(target, Qt::white);
  const double unit = std::min(target.width(), target.height()) / 400.0;
  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11 * unit))));
  painter.setFont(font);
  painter.setPen(kInkColour);
  painter.drawText(QRectF(target.left(), target.top() + 4 * unit, target.width(), 18 * unit), Qt::AlignHCenter,
                   rose.Title);

  const QPointF centre = target.center() + QPointF(0, 10 * unit);
  const double radius = 105 * unit;
  // A direction's point at `distance` from the centre: north up, east to the right.
  const auto towards = [&](double azimuth, double distance) {
    const double radians = azimuth * M_PI / 180.0;
    return centre + QPointF(distance * std::sin(radians), -distance * std::cos(radians));
  };
  painter.setPen(QPen(kRuleColour, 1.0 * unit));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  for (int i = 0; i < 16; ++i) {
    const double azimuth = 22.5 * i;
    const bool cardinal = i % 4 == 0;
    painter.setPen(QPen(kRuleColour, (cardinal ? 1.2 : 0.6) * unit));
    painter.drawLine(towards(azimuth, radius * (cardinal ? 0.85 : 0.92)), towards(azimuth, radius));
    painter.setPen(kInkColour);
    const QPointF at = towards(azimuth, radius + 14 * unit);
    painter.drawText(QRectF(at.x() - 30 * unit, at.y() - 8 * unit, 60 * unit, 16 * unit), Qt::AlignCenter,
                     QString::fromUtf8(std::string(CompassPointName(azimuth)).c_str()));
  }
  for (std::size_t i = 0; i < rose.Rays.size(); ++i) {
    const CompassRay& ray = rose.Rays[i];
    painter.setPen(QPen(ColourOf(ray.Kind), 2.0 * unit));
    painter.drawLine(centre, towards(ray.Azimuth, radius));
    // A label whose ray lies near an earlier one's goes further out, so that the two do not overlap.
    int near = 0;
    for (std::size_t j = 0; j < i; ++j) {
      if (std::fabs(std::remainder(rose.Rays[j].Azimuth - ray.Azimuth, 360.0)) < 15.0) ++near;
    }
    const QPointF at = towards(ray.Azimuth, radius + (62 + 16 * near) * unit);
    painter.drawText(QRectF(at.x() - 50 * unit, at.y() - 8 * unit, 100 * unit, 16 * unit), Qt::AlignCenter, ray.Label);
  }
  painter.restore();
}

}  // namespace nuvelo
