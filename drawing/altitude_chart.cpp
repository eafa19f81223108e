#include "drawing/altitude_chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/value_format.h"
#include "drawing/colours.h"

namespace nuvelo {

namespace {

const QColor kDaySky(0xd8, 0xec, 0xfb);
const QColor kTwilightSky(0x9f, 0xb8, 0xd9);
const QColor kNightSky(0x4a, 0x5a, 0x86);
const QColor kSunColour(0xe0, 0x6c, 0x00);
const QColor kLineColour(0x30, 0x30, 0x30);

// The plot's scales: hours 0 to 24 across, degrees `bottom` to 90 upwards.
struct Scales {
  QRectF Plot;
  double Bottom;
  double X(double hour) const { return Plot.left() + Plot.width() * hour / 24.0; }
  double Y(double degrees) const { return Plot.bottom() - Plot.height() * (degrees - Bottom) / (90.0 - Bottom); }
};

// The lowest altitude shown: the curves' lowest, in tens of degrees, at least down to -20.
double BottomOf(const AltitudeCurves& curves) {
  double lowest = -20.0;
  for (double a : curves.Sun) lowest = std::min(lowest, a);
  for (double a : curves.Moon) lowest = std::min(lowest, a);
  return std::max(-90.0, std::floor(lowest / 10.0) * 10.0);
}

// The altitude of a curve at `hour`, on the straight line between its samples.
double ValueAt(const AltitudeCurves& curves, const std::vector<double>& values, double hour) {
  const auto next = std::lower_bound(curves.Hours.begin(), curves.Hours.end(), hour);
  if (next == curves.Hours.begin()) return values.front();
  if (next == curves.Hours.end()) return values.back();
  const std::size_t i = static_cast<std::size_t>(next - curves.Hours.begin());
  const double share = (hour - curves.Hours[i - 1]) / (curves.Hours[i] - curves.Hours[i - 1]);
  return values[i - 1] + (values[i] - values[i - 1]) * share;
}

QColor SkyAt(const AltitudeCurves& curves, double sun) {
  if (sun >= curves.SunRiseSetAltitude) return kDaySky;
  if (sun >= curves.TwilightAltitude) return kTwilightSky;
  return kNightSky;
}

void PaintSky(QPainter& painter, const Scales& s, const AltitudeCurves& curves) {
  for (std::size_t i = 0; i + 1 < curves.Hours.size(); ++i) {
    const double middle = (curves.Sun[i] + curves.Sun[i + 1]) / 2.0;
    const QRectF strip(QPointF(s.X(curves.Hours[i]), s.Plot.top()), QPointF(s.X(curves.Hours[i + 1]), s.Plot.bottom()));
    // Strips overlap by a hair so that no seam shows between them.
    painter.fillRect(strip.adjusted(0, 0, 0.6, 0), SkyAt(curves, middle));
  }
}

void PaintGrid(QPainter& painter, const Scales& s, const QFont& small) {
  painter.setFont(small);
  const QFontMetricsF metrics(small);
  painter.setPen(QPen(QColor(255, 255, 255, 90), 0.5));
  for (int hour = 0; hour <= 24; ++hour) painter.drawLine(QPointF(s.X(hour), s.Plot.top()), QPointF(s.X(hour), s.Plot.bottom()));
  for (int degrees = static_cast<int>(s.Bottom); degrees <= 90; degrees += 10) {
    painter.drawLine(QPointF(s.Plot.left(), s.Y(degrees)), QPointF(s.Plot.right(), s.Y(degrees)));
  }
  painter.setPen(kLineColour);
  for (int hour = 0; hour <= 24; hour += 3) {
    const QString label = QString::number(hour);
    painter.drawText(QPointF(s.X(hour) - metrics.horizontalAdvance(label) / 2.0, s.Plot.bottom() + metrics.ascent() + 3),
                     label);
  }
  for (int degrees = static_cast<int>(s.Bottom); degrees <= 90; degrees += 10) {
    const QString label = QString::number(degrees) + QStringLiteral("°");
    painter.drawText(QPointF(s.Plot.left() - metrics.horizontalAdvance(label) - 4, s.Y(degrees) + metrics.ascent() / 2.5),
                     label);
  }
  painter.drawRect(s.Plot);
}

void PaintLevel(QPainter& painter, const Scales& s, double degrees, Qt::PenStyle style, const QString& label,
                const QFont& small) {
  painter.setPen(QPen(kLineColour, 1.0, style));
  painter.drawLine(QPointF(s.Plot.left(), s.Y(degrees)), QPointF(s.Plot.right(), s.Y(degrees)));
  painter.setFont(small);
  painter.drawText(QPointF(s.Plot.left() + 4, s.Y(degrees) - 3), label);
}

// A curve from its samples; where `dashedBelow` is given, the parts below it are dashed. Each run of
// samples on one side is one path, so that the dash pattern runs on along it.
void PaintCurve(QPainter& painter, const Scales& s, const AltitudeCurves& curves, const std::vector<double>& values,
                const QColor& colour, double width, const double* dashedBelow) {
  const auto below = [&](std::size_t i) { return dashedBelow && (values[i] + values[i + 1]) / 2.0 < *dashedBelow; };
  for (std::size_t start = 0; start + 1 < values.size();) {
    std::size_t end = start + 1;
    while (end + 1 < values.size() && below(end) == below(start)) ++end;
    QPainterPath path(QPointF(s.X(curves.Hours[start]), s.Y(values[start])));
    for (std::size_t i = start + 1; i <= end; ++i) path.lineTo(s.X(curves.Hours[i]), s.Y(values[i]));
    // A pale edge keeps a solid curve readable on the night sky and on the day sky alike.
    if (!below(start)) painter.strokePath(path, QPen(QColor(255, 255, 255, 140), width + 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(path, QPen(colour, width, below(start) ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    start = end;
  }
}

struct Marker {
  const char* Name;
  float Hour;
  bool Moon;
  bool Above;  // label above the marker (transits and the morning events) or below it
};

void PaintMarkers(QPainter& painter, const Scales& s, const AltitudeChart& chart, const QFont& small) {
  const DayResult& d = chart.Day;
  const Marker markers[] = {
      {"南中", d.SunTransit, false, true},   {"月南中", d.MoonTransit, true, true}, {"日出", d.SunRise, false, true},
      {"日没", d.SunSet, false, true},       {"夜明", d.Dawn, false, false},        {"日暮", d.Dusk, false, false},
      {"月出", d.MoonRise, true, true},      {"月没", d.MoonSet, true, true},
  };
  painter.setFont(small);
  const QFontMetricsF metrics(small);
  std::vector<QRectF> taken;
  for (const Marker& m : markers) {
    if (m.Hour < 0.0f) continue;  // no such event on the date
    const double altitude = ValueAt(chart.Curves, m.Moon ? chart.Curves.Moon : chart.Curves.Sun, m.Hour);
    const QPointF at(s.X(m.Hour), s.Y(altitude));
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(m.Moon ? QColor(0xf4, 0xf4, 0xe0) : kSunColour);
    painter.drawEllipse(at, 3.5, 3.5);

    // The label goes above or below its marker, moving a line further out while it would cover
    // another label.
    const QString label = QString::fromUtf8(m.Name) + QLatin1Char(' ') +
                          QString::fromStdString(FormatHourMinute(m.Hour)).trimmed();
    const double width = metrics.horizontalAdvance(label);
    const double x = std::clamp(at.x() - width / 2.0, s.Plot.left() + 2, s.Plot.right() - width - 2);
    QRectF box;
    for (int step = 0; step < 12; ++step) {
      const bool above = (step % 2 == 0) == m.Above;
      const double offset = (step / 2) * (metrics.height() + 1);
      const double baseline = above ? at.y() - 6 - offset : at.y() + metrics.ascent() + 5 + offset;
      box = QRectF(x - 2, baseline - metrics.ascent(), width + 4, metrics.height());
      if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); })) break;
    }
    taken.push_back(box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, box.top() + metrics.ascent()), label);
  }
  painter.setBrush(Qt::NoBrush);
}

void PaintLegend(QPainter& painter, const QRectF& area, const AltitudeChart& chart, const QFont& title,
                 const QFont& small) {
  painter.setPen(Qt::black);
  painter.setFont(title);
  const QFontMetricsF titleMetrics(title);
  painter.drawText(QPointF(area.left() + 8, area.top() + titleMetrics.ascent() + 4), chart.Title);

  painter.setFont(small);
  const QFontMetricsF metrics(small);
  double x = area.right() - 8;
  const double y = area.top() + titleMetrics.ascent() + 4;
  const struct {
    const char* Name;
    QColor Colour;
    Qt::PenStyle Style;
  } entries[] = {{"月（地平線下は破線）", kPhaseColour, Qt::SolidLine}, {"太陽", kSunColour, Qt::SolidLine}};
  for (const auto& e : entries) {
    const QString name = QString::fromUtf8(e.Name);
    x -= metrics.horizontalAdvance(name);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, y), name);
    x -= 26;
    painter.setPen(QPen(e.Colour, 2.0, e.Style));
    painter.drawLine(QPointF(x, y - metrics.ascent() / 3), QPointF(x + 20, y - metrics.ascent() / 3));
    x -= 12;
  }
}

}  // namespace

void PaintAltitudeChart(QPainter& painter, const QRectF& target, const AltitudeChart& chart) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(target, Qt::white);

  // The chart is laid out 900 units wide and scaled to the target, so that lines, markers and texts keep
  // their proportions on the screen, a PDF page and the printer alike.
  constexpr double kLayoutWidth = 900.0;
  const double scale = target.width() / kLayoutWidth;
  painter.translate(target.topLeft());
  painter.scale(scale, scale);
  const QRectF area(0.0, 0.0, kLayoutWidth, target.height() / scale);

  const double unit = std::max(10.0, std::min(13.0, area.height() / 40.0));
  QFont small(QStringLiteral("IPAPGothic"));
  small.setPixelSize(static_cast<int>(std::lround(unit)));
  QFont title(QStringLiteral("IPAPGothic"));
  title.setPixelSize(static_cast<int>(std::lround(unit * 1.4)));
  title.setBold(true);

  const QFontMetricsF metrics(small);
  const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("-90°")) + 10,
                                    QFontMetricsF(title).height() + 10, -12, -(metrics.height() + 20));
  const Scales s{plot, BottomOf(chart.Curves)};
  if (!chart.Curves.Hours.empty()) {
    PaintSky(painter, s, chart.Curves);
    PaintGrid(painter, s, small);
    PaintLevel(painter, s, 0.0, Qt::SolidLine, QStringLiteral("地平線"), small);
    PaintLevel(painter, s, chart.Curves.TwilightAltitude, Qt::DashDotLine,
               QStringLiteral("夜明・日暮（地平線下 7°21′40″）"), small);
    painter.save();
    painter.setClipRect(plot);
    PaintCurve(painter, s, chart.Curves, chart.Curves.Sun, kSunColour, 2.2, nullptr);
    PaintCurve(painter, s, chart.Curves, chart.Curves.Moon, kPhaseColour, 1.8, &chart.Curves.MoonRiseSetAltitude);
    painter.restore();
    PaintMarkers(painter, s, chart, small);
  }
  painter.setPen(kLineColour);
  painter.setFont(small);
  painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(QStringLiteral("時（日本標準時）")) / 2,
                           plot.bottom() + 2 * metrics.height() + 6),
                   QStringLiteral("時（日本標準時）"));
  PaintLegend(painter, area, chart, title, small);
  painter.restore();
}

}  // namespace nuvelo
