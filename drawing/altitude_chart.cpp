#include "drawing/altitude_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/chart_scales.h"
#include "drawing/colours.h"
#include "drawing/label_place.h"
#include "drawing/now_line.h"
#include "drawing/planet_curves.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

// The sky's bands, from the day to the night, and the marks drawn over them.
enum SkyBand {
  kDay,
  kCivil,
  kNautical,
  kAstronomical,
  kNight,
  kGoldenHour,
  kBlueHour,
  kDarkHours,
  kEclipse,
  kBandCount
};

// clang-format off
const QColor kBandColours[kBandCount] = {
    QColor(0xd8, 0xec, 0xfb),  // day
    QColor(0xa9, 0xc4, 0xe4),  // civil twilight
    QColor(0x7d, 0x95, 0xc2),  // nautical twilight
    QColor(0x56, 0x68, 0x9a),  // astronomical twilight
    QColor(0x34, 0x40, 0x6a),  // night
    QColor(0xf2, 0xb1, 0x34),  // golden hour
    QColor(0x2f, 0x63, 0xe0),  // blue hour
    QColor(0x08, 0x0a, 0x14),  // dark hours
    kEclipseColour,            // an eclipse in progress at the place
};
// clang-format on
const char* const kBandNames[kBandCount] = {
    "昼", "市民薄明", "航海薄明", "天文薄明", "夜", "ゴールデンアワー", "ブルーアワー", "暗夜（月なし）", "日食・月食"};

const QColor kSunColour(0xe0, 0x6c, 0x00);
const QColor kLineColour(0x30, 0x30, 0x30);

constexpr double kLayoutWidth = 900.0;
// The strips of the golden and blue hour (along the plot's top) and of the dark hours (along its foot).
constexpr double kStripHeight = 7.0;
constexpr double kMarkerRadius = 3.5;

using Scales = ChartScales;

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

// The text's box with its left end at `left` and its baseline at `baseline`.
ChartText TextAt(const QString& text, const QFontMetricsF& metrics, double left, double baseline) {
  return {text, QRectF(left, baseline - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height())};
}

struct Marker {
  const char* Name;
  float Hour;
  bool Moon;
  bool Above;  // the label's first place: above the marker (transits and the rises and sets) or below it
};

// Places the event labels: each first beside its marker (above or below as it prefers), otherwise at the
// nearest place, one line and a half label's width at a time, inside `room` where it covers no box of
// `taken`; a label goes into `taken` once placed.
void PlaceEventLabels(const AltitudeChart& chart, const Scales& s, const QFontMetricsF& metrics, const QRectF& room,
                      std::vector<QRectF>& taken, std::vector<ChartEventLabel>& labels) {
  const DayResult& d = chart.Day;
  // clang-format off
  const Marker markers[] = {
      {"南中", d.SunTransit, false, true},   {"月南中", d.MoonTransit, true, true}, {"日出", d.SunRise, false, true},
      {"日没", d.SunSet, false, true},       {"夜明", d.Dawn, false, false},        {"日暮", d.Dusk, false, false},
      {"月出", d.MoonRise, true, true},      {"月没", d.MoonSet, true, true},
  };
  // clang-format on
  // Every marker is in place before any label, so that no label covers a marker placed after it.
  for (const Marker& m : markers) {
    if (m.Hour < 0.0f) continue;  // no such event on the date
    const double altitude = ValueAt(chart.Curves, m.Moon ? chart.Curves.Moon : chart.Curves.Sun, m.Hour);
    const QPointF at(s.X(m.Hour), s.Y(altitude));
    labels.push_back(
        {QString::fromUtf8(m.Name) + QLatin1Char(' ') + QString::fromStdString(FormatHourMinute(m.Hour)).trimmed(),
         QRectF(), at, m.Moon});
    taken.push_back(
        QRectF(at.x() - kMarkerRadius - 1, at.y() - kMarkerRadius - 1, 2 * kMarkerRadius + 2, 2 * kMarkerRadius + 2));
  }
  std::size_t index = 0;
  for (const Marker& m : markers) {
    if (m.Hour < 0.0f) continue;
    ChartEventLabel& label = labels[index++];
    const QPointF at = label.Marker;
    const QSizeF size(metrics.horizontalAdvance(label.Text) + 4, metrics.height());
    label.Box = FreeLabelBox(room, taken, at, size, 5, m.Above);
    taken.push_back(label.Box);
  }
}

void PaintSky(QPainter& painter, const Scales& s, const AltitudeCurves& curves, const std::vector<HourSpan>& eclipses) {
  const struct {
    SkyBand Band;
    double Low, High;
  } bands[] = {
      {kDay, curves.SunRiseSetAltitude, 1000.0},
      {kCivil, curves.CivilAltitude, curves.SunRiseSetAltitude},
      {kNautical, curves.NauticalAltitude, curves.CivilAltitude},
      {kAstronomical, curves.AstronomicalAltitude, curves.NauticalAltitude},
      {kNight, -1000.0, curves.AstronomicalAltitude},
  };
  for (const auto& band : bands) {
    for (const HourSpan& span : HoursWhere(curves, band.Low, band.High)) {
      // Bands overlap by a hair so that no seam shows between them.
      painter.fillRect(QRectF(QPointF(s.X(span.Begin), s.Plot.top()), QPointF(s.X(span.End) + 0.6, s.Plot.bottom())),
                       kBandColours[band.Band]);
    }
  }
  const auto strip = [&](const std::vector<HourSpan>& spans, SkyBand band, double top) {
    for (const HourSpan& span : spans) {
      const QRectF box(QPointF(s.X(span.Begin), top), QPointF(s.X(span.End), top + kStripHeight));
      painter.fillRect(box, kBandColours[band]);
      painter.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
      painter.drawLine(QPointF(box.left(), top + (band == kDarkHours ? 0.0 : kStripHeight)),
                       QPointF(box.right(), top + (band == kDarkHours ? 0.0 : kStripHeight)));
    }
  };
  strip(HoursWhere(curves, curves.GoldenLowAltitude, curves.GoldenHighAltitude), kGoldenHour, s.Plot.top());
  strip(HoursWhere(curves, curves.CivilAltitude, curves.GoldenLowAltitude), kBlueHour, s.Plot.top());
  strip(HoursWhere(curves, -1000.0, curves.AstronomicalAltitude, true), kDarkHours, s.Plot.bottom() - kStripHeight);
  strip(eclipses, kEclipse, s.Plot.top() + kStripHeight);
}

void PaintGrid(QPainter& painter, const Scales& s) {
  painter.setPen(QPen(QColor(255, 255, 255, 90), 0.5));
  for (int hour = 0; hour <= 24; ++hour)
    painter.drawLine(QPointF(s.X(hour), s.Plot.top()), QPointF(s.X(hour), s.Plot.bottom()));
  for (int degrees = static_cast<int>(s.Bottom); degrees <= 90; degrees += 10) {
    painter.drawLine(QPointF(s.Plot.left(), s.Y(degrees)), QPointF(s.Plot.right(), s.Y(degrees)));
  }
  painter.setPen(kLineColour);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(s.Plot);
}

void PaintLevel(QPainter& painter, const Scales& s, double degrees, Qt::PenStyle style) {
  painter.setPen(QPen(kLineColour, 1.0, style));
  painter.drawLine(QPointF(s.Plot.left(), s.Y(degrees)), QPointF(s.Plot.right(), s.Y(degrees)));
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
    if (!below(start))
      painter.strokePath(path, QPen(QColor(255, 255, 255, 140), width + 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(path, QPen(colour, width, below(start) ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    start = end;
  }
}

void PaintText(QPainter& painter, const ChartText& text, const QFontMetricsF& metrics) {
  painter.drawText(QPointF(text.Box.left(), text.Box.top() + metrics.ascent()), text.Text);
}

}  // namespace

AltitudeChartLayout LayOutAltitudeChart(const AltitudeChart& chart, const QSizeF& size) {
  AltitudeChartLayout layout;
  layout.Scale = size.width() / kLayoutWidth;
  layout.Area = QRectF(0.0, 0.0, kLayoutWidth, size.height() / layout.Scale);
  const QRectF& area = layout.Area;

  const double unit = std::max(10.0, std::min(13.0, area.height() / 40.0));
  layout.Small = QFont(QStringLiteral("IPAPGothic"));
  layout.Small.setPixelSize(static_cast<int>(std::lround(unit)));
  layout.Title = QFont(QStringLiteral("IPAPGothic"));
  layout.Title.setPixelSize(static_cast<int>(std::lround(unit * 1.4)));
  layout.Title.setBold(true);
  const QFontMetricsF metrics(layout.Small);
  const QFontMetricsF titleMetrics(layout.Title);

  // Below the plot: the hours, the axis's name and the legend of the sky, a line each.
  // Above it, the title's line and half a line, where the label of 90° reaches up.
  layout.Plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("-90°")) + 10,
                              titleMetrics.height() + 10 + metrics.height() / 2.0, -12, -(3 * metrics.height() + 24));
  layout.Bottom = BottomOf(chart.Curves);
  const Scales s{layout.Plot, layout.Bottom};
  auto& fixed = layout.FixedTexts;

  fixed.push_back(TextAt(chart.Title, titleMetrics, area.left() + 8, area.top() + titleMetrics.ascent() + 4));
  // The curves' legend, from the right edge leftwards on the title's line; its lines are drawn before
  // each name (see PaintLegendLines).
  double x = area.right() - 8;
  const double titleBaseline = area.top() + titleMetrics.ascent() + 4;
  for (const char* name : {"月（地平線下は破線）", "太陽"}) {
    const QString text = QString::fromUtf8(name);
    x -= metrics.horizontalAdvance(text);
    fixed.push_back(TextAt(text, metrics, x, titleBaseline));
    x -= 38;
  }

  if (!chart.Curves.Hours.empty()) {
    for (int hour = 0; hour <= 24; hour += 3) {
      const QString label = QString::number(hour);
      fixed.push_back(TextAt(label, metrics, s.X(hour) - metrics.horizontalAdvance(label) / 2.0,
                             s.Plot.bottom() + metrics.ascent() + 3));
    }
    // A degree's label that would meet the hours' labels (the lowest, beside "0") is left out.
    for (int degrees = static_cast<int>(s.Bottom); degrees <= 90; degrees += 10) {
      const QString label = QString::number(degrees) + QStringLiteral("°");
      const ChartText text = TextAt(label, metrics, s.Plot.left() - metrics.horizontalAdvance(label) - 4,
                                    s.Y(degrees) + metrics.ascent() / 2.5);
      if (std::none_of(fixed.begin(), fixed.end(), [&](const ChartText& t) { return t.Box.intersects(text.Box); })) {
        fixed.push_back(text);
      }
    }
    // The level lines' names, at the plot's left.
    fixed.push_back(TextAt(QStringLiteral("地平線"), metrics, s.Plot.left() + 4, s.Y(0.0) - 3));
    // Under its line, so that it never meets the horizon's name however close the lines come.
    fixed.push_back(TextAt(QStringLiteral("夜明・日暮（地平線下 7°21′40″）"), metrics, s.Plot.left() + 4,
                           s.Y(chart.Curves.TwilightAltitude) + metrics.ascent() + 3));
  }
  const QString axis = QStringLiteral("時（日本標準時）");
  fixed.push_back(TextAt(axis, metrics, s.Plot.center().x() - metrics.horizontalAdvance(axis) / 2,
                         s.Plot.bottom() + 2 * metrics.height() + 6));

  // The sky's legend: a swatch and a name for each band, from the plot's left on the last line.
  double left = s.Plot.left();
  const double baseline = s.Plot.bottom() + 3 * metrics.height() + 12;
  for (int band = 0; band < kBandCount; ++band) {
    // An eclipse is named only on a date that has one.
    if (band == kEclipse && chart.Eclipses.empty()) continue;
    const QString name = QString::fromUtf8(kBandNames[band]);
    const QRectF swatch(left, baseline - metrics.ascent() * 0.8, 14, metrics.ascent() * 0.8);
    ChartText text = TextAt(name, metrics, left + 18, baseline);
    left = text.Box.right() + 14;
    layout.Legend.push_back({band, swatch, text});
  }

  if (!chart.Curves.Hours.empty()) {
    // The labels stay inside the plot between the strips, clear of every fixed text.
    std::vector<QRectF> taken;
    for (const ChartText& text : fixed) taken.push_back(text.Box.adjusted(-2, 0, 2, 0));
    const double topStrips = chart.Eclipses.empty() ? kStripHeight : 2 * kStripHeight;
    const QRectF room = s.Plot.adjusted(2, topStrips + 1, -2, -(kStripHeight + 1));
    PlaceEventLabels(chart, s, metrics, room, taken, layout.EventLabels);
    layout.PlanetNames = LayOutPlanetNames(chart, s.Plot, s.Bottom, metrics, room, taken);
  }
  return layout;
}

void PaintAltitudeChart(QPainter& painter, const QRectF& target, const AltitudeChart& chart) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(target, Qt::white);

  // The chart is laid out 900 units wide and scaled to the target, so that lines, markers and texts keep
  // their proportions on the screen, a PDF page and the printer alike.
  const AltitudeChartLayout layout = LayOutAltitudeChart(chart, target.size());
  painter.translate(target.topLeft());
  painter.scale(layout.Scale, layout.Scale);
  const Scales s{layout.Plot, layout.Bottom};
  const QFontMetricsF metrics(layout.Small);
  const QFontMetricsF titleMetrics(layout.Title);

  if (!chart.Curves.Hours.empty()) {
    PaintSky(painter, s, chart.Curves, chart.Eclipses);
    PaintGrid(painter, s);
    PaintLevel(painter, s, 0.0, Qt::SolidLine);
    PaintLevel(painter, s, chart.Curves.TwilightAltitude, Qt::DashDotLine);
    painter.save();
    painter.setClipRect(s.Plot);
    PaintCurve(painter, s, chart.Curves, chart.Curves.Sun, kSunColour, 2.2, nullptr);
    PaintCurve(painter, s, chart.Curves, chart.Curves.Moon, kPhaseColour, 1.8, &chart.Curves.MoonRiseSetAltitude);
    painter.restore();
    PaintPlanetCurves(painter, s.Plot, s.Bottom, chart, layout.PlanetNames, metrics);
  }

  // The fixed texts: the first is the title; the level lines' names stand on a pale ground so that they
  // read on the night sky.
  painter.setFont(layout.Title);
  painter.setPen(Qt::black);
  PaintText(painter, layout.FixedTexts.front(), titleMetrics);
  painter.setFont(layout.Small);
  for (std::size_t i = 1; i < layout.FixedTexts.size(); ++i) {
    const ChartText& text = layout.FixedTexts[i];
    if (layout.Plot.contains(text.Box.center())) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(255, 255, 255, 170));
      painter.drawRoundedRect(text.Box.adjusted(-2, 0, 2, 0), 2, 2);
    }
    painter.setPen(kLineColour);
    PaintText(painter, text, metrics);
  }
  // The curves' legend lines, before the names of the moon and the sun (the second and third texts).
  const QColor legendColours[] = {kPhaseColour, kSunColour};
  for (int i = 0; i < 2; ++i) {
    const QRectF& box = layout.FixedTexts[static_cast<std::size_t>(i + 1)].Box;
    const double y = box.top() + metrics.ascent() * 2.0 / 3.0;
    painter.setPen(QPen(legendColours[i], 2.0));
    painter.drawLine(QPointF(box.left() - 26, y), QPointF(box.left() - 6, y));
  }
  for (const ChartLegendEntry& entry : layout.Legend) {
    painter.setPen(QPen(kLineColour, 0.5));
    painter.setBrush(kBandColours[entry.Band]);
    painter.drawRect(entry.Swatch);
    painter.setPen(kLineColour);
    PaintText(painter, entry.Name, metrics);
  }

  for (const ChartEventLabel& label : layout.EventLabels) {
    // A label moved away from its marker is joined to it by a thin line.
    const QPointF nearest(std::clamp(label.Marker.x(), label.Box.left(), label.Box.right()),
                          std::clamp(label.Marker.y(), label.Box.top(), label.Box.bottom()));
    if (QLineF(label.Marker, nearest).length() > 8.0) {
      painter.setPen(QPen(QColor(255, 255, 255, 220), 0.8));
      painter.drawLine(label.Marker, nearest);
    }
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(label.Moon ? QColor(0xf4, 0xf4, 0xe0) : kSunColour);
    painter.drawEllipse(label.Marker, kMarkerRadius, kMarkerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(label.Box, 2, 2);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(label.Box.left() + 2, label.Box.top() + metrics.ascent()), label.Text);
  }
  if (chart.Now) PaintNowLine(painter, layout.Plot, layout.Bottom, *chart.Now, layout.Small);
  painter.setBrush(Qt::NoBrush);
  painter.restore();
}

}  // namespace nuvelo
