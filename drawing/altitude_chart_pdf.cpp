#include "drawing/altitude_chart_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "core/errors.h"

namespace nuvelo {

std::string AltitudeChartPdf(const AltitudeChart& chart) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(chart.Title);
    writer.setCreator(QStringLiteral("nuvelo"));
    QPainter painter;
    if (!painter.begin(&writer)) throw FileError("PDF のページを描けません。");
    PaintAltitudeChart(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), chart);
    if (!painter.end()) throw FileError("PDF のページを描けません。");
  }
  const QByteArray& bytes = buffer.data();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace nuvelo
