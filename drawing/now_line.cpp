#include "drawing/now_line.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

const QColor kNowColour(0xd0, 0x10, 0x10);

}  // namespace

void PaintNowLine(QPainter& painter, const QRectF& plot, double bottom, const ChartNow& now, const QFont& font) {
  const double x = plot.left() + plot.width() * now.Hour / 24.0;
  const auto y = [&](double degrees) {
    return plot.bottom() - plot.height() * (std::clamp(degrees, bottom, 90.0) - bottom) / (90.0 - bottom);
  };
  painter.save();
  painter.setPen(QPen(kNowColour, 1.4));
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  painter.setBrush(kNowColour);
  painter.drawEllipse(QPointF(x, y(now.SunAltitude)), 3.0, 3.0);
  painter.drawEllipse(QPointF(x, y(now.MoonAltitude)), 3.0, 3.0);

  const long minutes = std::lround(now.Hour * 60.0);
  const QString text = QStringLiteral("現在 %1:%2　太陽 方位 %3° 高度 %4°　月 方位 %5° 高度 %6°")
                           .arg(minutes / 60)
                           .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                           .arg(now.SunAzimuth, 0, 'f', 1)
                           .arg(now.SunAltitude, 0, 'f', 1)
                           .arg(now.MoonAzimuth, 0, 'f', 1)
                           .arg(now.MoonAltitude, 0, 'f', 1);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text) + 6.0;
  // The label beside the line, on the side with room for it.
  const double left = x + width + 4.0 <= plot.right() ? x + 4.0 : x - width - 4.0;
  const QRectF box(left, plot.top() + 4.0, width, metrics.height() + 2.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawRoundedRect(box, 2, 2);
  painter.setPen(kNowColour);
  painter.drawText(QPointF(box.left() + 3.0, box.top() + 1.0 + metrics.ascent()), text);
  painter.restore();
}

}  // namespace nuvelo
