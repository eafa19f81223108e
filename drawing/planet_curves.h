#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <vector>

#include "drawing/altitude_chart.h"

class QPainter;

namespace nuvelo {

// The bright planets on the day's altitude chart: each planet's curve where it stands above the horizon,
// a thin line in the planet's colour, named in that colour beside the curve's highest point.

// Given: `chart` (its Planets at its curves' hours); the `plot` (hours 0 to 24 across, degrees `bottom`
//   to 90 upwards); the names' font `metrics`; the `room` the names stay in; the boxes they must not
//   cover (`taken`, which each placed name joins).
// Returned: a name for each planet that stands above the horizon at some hour, in kBrightPlanets' order:
//   first straight above its highest point or below it, then further up or down and to either side, a
//   line and half a name's width at a time, and where none of these is free the first free place of the
//   room, line by line.
std::vector<ChartPlanetName> LayOutPlanetNames(const AltitudeChart& chart, const QRectF& plot, double bottom,
                                               const QFontMetricsF& metrics, const QRectF& room,
                                               std::vector<QRectF>& taken);

// Draws the planets' curves, clipped to the plot above the horizon, and their `names`.
void PaintPlanetCurves(QPainter& painter, const QRectF& plot, double bottom, const AltitudeChart& chart,
                       const std::vector<ChartPlanetName>& names, const QFontMetricsF& metrics);

// The colour of a planet's curve and name.
QColor PlanetColour(Planet planet);

}  // namespace nuvelo
