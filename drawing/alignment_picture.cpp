#include "drawing/alignment_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/errors.h"
#include "drawing/colours.h"
#include "drawing/landscape_page_pdf.h"

namespace nuvelo {

namespace {

// Degrees of azimuth across the picture's plot.
constexpr double kDegreesAcross = 4.0;
const QColor kSkyColour(0xd8, 0xec, 0xfb);
const QColor kPeakColour(0x5a, 0x64, 0x78);
const QColor kSunDiscColour(0xf2, 0x9a, 0x1e);
const QColor kMoonDiscColour(0xe8, 0xe4, 0xc8);

}  // namespace

void PaintAlignmentPicture(QPainter& painter, const QRectF& target, const AlignmentPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(target, Qt::white);
  const double unit = target.width() / 900.0;
  QFont small = painter.font();
  small.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * unit))));
  QFont title = small;
  title.setPixelSize(std::max(1, static_cast<int>(std::lround(16 * unit))));

  const QRectF plot = target.adjusted(60 * unit, 40 * unit, -20 * unit, -40 * unit);
  const double perDegree = plot.width() / kDegreesAcross;
  const double centreAzimuth = picture.Line.Azimuth;
  const double centreAltitude = picture.Line.Altitude;
  const auto at = [&](double azimuth, double altitude) {
    const double across = std::remainder(azimuth - centreAzimuth, 360.0);
    return QPointF(plot.center().x() + across * perDegree, plot.center().y() - (altitude - centreAltitude) * perDegree);
  };

  painter.setFont(title);
  painter.setPen(kInkColour);
  painter.drawText(QRectF(target.left(), target.top() + 8 * unit, target.width(), 24 * unit), Qt::AlignHCenter,
                   picture.Title);

  painter.setClipRect(plot);
  painter.fillRect(plot, kSkyColour);
  // The target: a peak whose flanks fall 20° each way from its top.
  const QPointF top = at(centreAzimuth, centreAltitude);
  QPainterPath peak;
  peak.moveTo(top);
  peak.lineTo(top.x() + plot.width(), top.y() + plot.width() * std::tan(20.0 * M_PI / 180.0));
  peak.lineTo(top.x() - plot.width(), top.y() + plot.width() * std::tan(20.0 * M_PI / 180.0));
  peak.closeSubpath();

  // The discs behind the peak: the body sets or rises behind it.
  const QColor disc = picture.Passage.Body == SkyBody::Sun ? kSunDiscColour : kMoonDiscColour;
  painter.setFont(small);
  for (std::size_t i = 0; i < picture.Path.size(); ++i) {
    const PathPoint& point = picture.Path[i];
    const double radius = point.Seen.SemiDiameter * perDegree;
    const QPointF centre = at(point.Seen.Azimuth, point.Seen.Altitude);
    const bool passage = std::fabs(point.Hour - picture.Passage.Hour) < 0.5 / 60.0;
    painter.setPen(QPen(disc.darker(140), passage ? 2.0 * unit : 0.8 * unit));
    painter.setBrush(passage ? QBrush(disc) : Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    if (i % 2 == 0) {
      const long minutes = std::lround(point.Hour * 60.0);
      const long wrapped = ((minutes % 1440) + 1440) % 1440;
      painter.setPen(kInkColour);
      painter.drawText(QRectF(centre.x() - 30 * unit, centre.y() - radius - 16 * unit, 60 * unit, 14 * unit),
                       Qt::AlignCenter,
                       QStringLiteral("%1:%2").arg(wrapped / 60).arg(wrapped % 60, 2, 10, QLatin1Char('0')));
    }
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPeakColour);
  painter.drawPath(peak);
  // The passage's disc where the peak hides it, dashed.
  for (const PathPoint& point : picture.Path) {
    if (std::fabs(point.Hour - picture.Passage.Hour) >= 0.5 / 60.0) continue;
    const double radius = point.Seen.SemiDiameter * perDegree;
    painter.setPen(QPen(disc, 1.5 * unit, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at(point.Seen.Azimuth, point.Seen.Altitude), radius, radius);
  }
  painter.setPen(QPen(Qt::red, 1.5 * unit));
  painter.drawLine(top + QPointF(-6 * unit, 0), top + QPointF(6 * unit, 0));
  painter.drawLine(top + QPointF(0, -6 * unit), top + QPointF(0, 6 * unit));
  painter.setPen(Qt::white);
  painter.drawText(QRectF(top.x() - 100 * unit, top.y() + 8 * unit, 200 * unit, 16 * unit), Qt::AlignCenter,
                   picture.TargetName);
  painter.setClipping(false);

  // Degree marks along the foot (azimuth) and the side (altitude), every half degree.
  painter.setPen(QPen(kRuleColour, 0.8 * unit));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setPen(kInkColour);
  const double firstAzimuth = std::ceil((centreAzimuth - kDegreesAcross / 2) * 2.0) / 2.0;
  for (double azimuth = firstAzimuth; azimuth <= centreAzimuth + kDegreesAcross / 2; azimuth += 0.5) {
    const double x = at(azimuth, centreAltitude).x();
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4 * unit));
    painter.drawText(QRectF(x - 40 * unit, plot.bottom() + 6 * unit, 80 * unit, 14 * unit), Qt::AlignCenter,
                     QStringLiteral("%1°").arg(azimuth, 0, 'f', 1));
  }
  const double span = plot.height() / perDegree / 2.0;
  for (double altitude = std::ceil((centreAltitude - span) * 2.0) / 2.0; altitude <= centreAltitude + span;
       altitude += 0.5) {
    const double y = at(centreAzimuth, altitude).y();
    painter.drawLine(QPointF(plot.left() - 4 * unit, y), QPointF(plot.left(), y));
    painter.drawText(QRectF(target.left(), y - 7 * unit, plot.left() - target.left() - 6 * unit, 14 * unit),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1°").arg(altitude, 0, 'f', 1));
  }
  painter.drawText(QRectF(plot.left(), plot.bottom() + 22 * unit, plot.width(), 14 * unit), Qt::AlignCenter,
                   QStringLiteral("方位"));
  painter.restore();
}

std::string AlignmentPicturePdf(const AlignmentPicture& picture) {
  return LandscapePagePdf(picture.Title, [&picture](QPainter& painter, const QRectF& page) {
    PaintAlignmentPicture(painter, page, picture);
  });
}

}  // namespace nuvelo
