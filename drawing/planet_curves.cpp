#include "drawing/planet_curves.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "drawing/chart_scales.h"
#include "drawing/label_place.h"

namespace nuvelo {

namespace {

constexpr double kCurveWidth = 1.3;

}  // namespace

QColor PlanetColour(Planet planet) {
  switch (planet) {
    case Planet::Mercury: return QColor(0x5d, 0x6d, 0x7e);
    case Planet::Venus: return QColor(0xc8, 0x9b, 0x00);
    case Planet::Mars: return QColor(0xd0, 0x30, 0x20);
    case Planet::Jupiter: return QColor(0x8e, 0x5a, 0x2b);
    case Planet::Saturn: return QColor(0x2e, 0x8b, 0x57);
    case Planet::Uranus: return QColor(0x00, 0x83, 0x8f);
    case Planet::Neptune: return QColor(0x30, 0x4f, 0xb0);
  }
  return Qt::black;
}

std::vector<ChartPlanetName> LayOutPlanetNames(const AltitudeChart& chart, const QRectF& plot, double bottom,
                                               const QFontMetricsF& metrics, const QRectF& room,
                                               std::vector<QRectF>& taken) {
  const ChartScales s{plot, bottom};
  const std::vector<double>& hours = chart.Curves.Hours;
  std::vector<ChartPlanetName> names;
  for (const PlanetAltitudes& planet : chart.Planets) {
    if (planet.Altitudes.size() != hours.size() || hours.empty()) continue;
    const auto highest = std::max_element(planet.Altitudes.begin(), planet.Altitudes.end());
    if (*highest < 0.0) continue;  // below the horizon all day: no curve to name
    const double hour = hours[static_cast<std::size_t>(highest - planet.Altitudes.begin())];
    const QPointF at(s.X(hour), s.Y(*highest));
    const QString text = QString::fromUtf8(PlanetName(planet.Body).data(), PlanetName(planet.Body).size());
    const QRectF box =
        FreeLabelBox(room, taken, at, QSizeF(metrics.horizontalAdvance(text) + 4, metrics.height()), 4, true);
    taken.push_back(box);
    names.push_back({planet.Body, {text, box}});
  }
  return names;
}

void PaintPlanetCurves(QPainter& painter, const QRectF& plot, double bottom, const AltitudeChart& chart,
                       const std::vector<ChartPlanetName>& names, const QFontMetricsF& metrics) {
  const ChartScales s{plot, bottom};
  const std::vector<double>& hours = chart.Curves.Hours;
  painter.save();
  // Only the part above the horizon: below it a planet is not to be seen.
  painter.setClipRect(
      QRectF(QPointF(plot.left(), plot.top()), QPointF(plot.right(), std::min(s.Y(0.0), plot.bottom()))));
  for (const PlanetAltitudes& planet : chart.Planets) {
    if (planet.Altitudes.size() != hours.size() || hours.empty()) continue;
    QPainterPath path(QPointF(s.X(hours.front()), s.Y(planet.Altitudes.front())));
    for (std::size_t i = 1; i < hours.size(); ++i) path.lineTo(s.X(hours[i]), s.Y(planet.Altitudes[i]));
    // A pale edge keeps the thin curve readable on the night sky and on the day sky alike.
    painter.strokePath(path, QPen(QColor(255, 255, 255, 120), kCurveWidth + 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(path, QPen(PlanetColour(planet.Body), kCurveWidth, Qt::SolidLine, Qt::RoundCap));
  }
  painter.restore();
  for (const ChartPlanetName& name : names) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(name.Name.Box, 2, 2);
    painter.setPen(PlanetColour(name.Body).darker(115));
    painter.drawText(QPointF(name.Name.Box.left() + 2, name.Name.Box.top() + metrics.ascent()), name.Name.Text);
  }
}

}  // namespace nuvelo
