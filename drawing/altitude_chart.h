#pragma once

#include <QRectF>
#include <QString>

#include "almanac/altitude_curves.h"
#include "core/day_result.h"

class QPainter;

namespace nuvelo {

// What the day's altitude chart shows: the curves of the date, the day's listed events (the same
// instants as the result fields) and a title naming the place and the date.
struct AltitudeChart {
  AltitudeCurves Curves;
  DayResult Day;
  QString Title;
};

// Draws the chart into `target`, its layout scaled to the target's width: the sun's and the moon's altitude from 0 to 24 h JST over a background
// shaded for day, twilight and night, the horizon and the 7°21′40″ line of 夜明 and 日暮, the moon's curve
// dashed where the moon is below the horizon, and a marker with its time at each listed rise, set,
// transit, dawn and dusk. The one routine for the screen, a PDF page and the printer.
void PaintAltitudeChart(QPainter& painter, const QRectF& target, const AltitudeChart& chart);

}  // namespace nuvelo
