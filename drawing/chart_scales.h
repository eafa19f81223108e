#pragma once

#include <QRectF>

namespace nuvelo {

// The altitude chart's scales: hours 0 to 24 across the plot, degrees `Bottom` to 90 upwards.
struct ChartScales {
  QRectF Plot;
  double Bottom;
  double X(double hour) const { return Plot.left() + Plot.width() * hour / 24.0; }
  double Y(double degrees) const { return Plot.bottom() - Plot.height() * (degrees - Bottom) / (90.0 - Bottom); }
};

}  // namespace nuvelo
