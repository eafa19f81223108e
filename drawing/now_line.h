#pragma once

#include <QFont>
#include <QRectF>

#include "drawing/altitude_chart.h"

class QPainter;

namespace nuvelo {

// The "now" line of the altitude chart: a vertical line at `now.Hour` across `plot` (hours 0 to 24
// across, degrees `bottom` to 90 upwards), a dot on each curve at the body's altitude, and a label with
// the time and the sun's and the moon's azimuth and altitude.
void PaintNowLine(QPainter& painter, const QRectF& plot, double bottom, const ChartNow& now, const QFont& font);

}  // namespace nuvelo
