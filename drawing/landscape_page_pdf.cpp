#include "drawing/landscape_page_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "core/errors.h"

namespace nuvelo {

std::string LandscapePagePdf(const QString& title, const std::function<void(QPainter&, const QRectF&)>& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("nuvelo"));
    QPainter painter;
    if (!painter.begin(&writer)) throw FileError("PDF のページを描けません。");
    paint(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    if (!painter.end()) throw FileError("PDF のページを描けません。");
  }
  const QByteArray& bytes = buffer.data();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace nuvelo
