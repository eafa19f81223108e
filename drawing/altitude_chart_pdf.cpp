#include "drawing/altitude_chart_pdf.h"

#include "drawing/landscape_page_pdf.h"

namespace nuvelo {

std::string AltitudeChartPdf(const AltitudeChart& chart) {
  return LandscapePagePdf(
      chart.Title, [&chart](QPainter& painter, const QRectF& page) { PaintAltitudeChart(painter, page, chart); });
}

}  // namespace nuvelo
