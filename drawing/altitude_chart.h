#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "almanac/altitude_curves.h"
#include "almanac/planet_sky.h"
#include "core/day_result.h"

class QPainter;

namespace nuvelo {

// The "now" line of today's chart: the current time and the sun's and the moon's azimuth and altitude then.
struct ChartNow {
  double Hour = 0.0;  // JST
  double SunAzimuth = 0.0;
  double SunAltitude = 0.0;
  double MoonAzimuth = 0.0;
  double MoonAltitude = 0.0;
};

// What the day's altitude chart shows: the curves of the date, the day's listed events (the same
// instants as the result fields) and a title naming the place and the date.
struct AltitudeChart {
  AltitudeCurves Curves;
  DayResult Day;
  QString Title;
  // The hours of the date during which an eclipse is in progress at the place (EclipseHoursOn).
  std::vector<HourSpan> Eclipses;
  // On today's chart, the line of the current time; none on another date.
  std::optional<ChartNow> Now;
  // The bright planets' altitudes at the curves' hours, drawn above the horizon where given; none by
  // default.
  std::vector<PlanetAltitudes> Planets;
};

// A text of the chart in its box (the box's top is the line's top; the text's baseline lies the font's
// ascent below it), in the chart's layout units.
struct ChartText {
  QString Text;
  QRectF Box;
};

// An event's marker on its curve and its label ("月出 1:42").
struct ChartEventLabel {
  QString Text;
  QRectF Box;
  QPointF Marker;
  bool Moon = false;
};

// A planet's name on the chart, in the planet's colour.
struct ChartPlanetName {
  Planet Body = Planet::Mercury;
  ChartText Name;
};

// One entry of the sky's legend: a swatch of the band's colour and its name.
struct ChartLegendEntry {
  int Band = 0;  // a SkyBand of the chart
  QRectF Swatch;
  ChartText Name;
};

// Where everything of the chart goes. The chart is laid out 900 units wide, whatever the target's width,
// and scaled to it; heights follow the target's shape.
struct AltitudeChartLayout {
  double Scale = 1.0;  // target units per layout unit
  QRectF Area;         // the whole chart, in layout units
  QRectF Plot;         // the plot: hours 0 to 24 across, degrees Bottom to 90 upwards
  double Bottom = -20.0;
  QFont Small;
  QFont Title;
  // Texts that stay where they are: the title, the axes' labels, the horizon's and the dawn/dusk
  // line's labels, the legends' names.
  std::vector<ChartText> FixedTexts;
  std::vector<ChartLegendEntry> Legend;
  // The event labels, each moved away from its marker as far as it must to cover no other text and no
  // marker, and kept inside the plot.
  std::vector<ChartEventLabel> EventLabels;
  // The planets' names beside their curves (LayOutPlanetNames), placed after the event labels and clear
  // of them, of every marker and of one another, so that the rest of the layout is the same with the
  // planets and without them.
  std::vector<ChartPlanetName> PlanetNames;
};

// The layout of `chart` drawn into a target of `size`: the boxes of every text, computed with the
// fonts the chart is painted with, so that they can be checked without painting.
AltitudeChartLayout LayOutAltitudeChart(const AltitudeChart& chart, const QSizeF& size);

// Draws the chart into `target`, as LayOutAltitudeChart lays it out: the sun's and the moon's altitude
// from 0 to 24 h JST over a sky shaded for the day, the civil, nautical and astronomical twilights and
// the night (the sun's centre at -6°, -12° and -18°, the dip below each), the golden hour (-4° to +6°)
// and the blue hour (-6° to -4°) marked along the top of the plot and the dark hours (the sun below
// -18° and the moon below the horizon) along its foot, an eclipse in progress at the place under the
// top strip (named in the legend only on such a date), the horizon and the 7°21′40″ line of 夜明 and
// 日暮, the moon's curve dashed where the moon is below the horizon, a marker with its time at each
// listed rise, set, transit, dawn and dusk, a legend naming the curves and the sky's bands, and on today's
// chart the "now" line with the sun's and the moon's azimuth and altitude (PaintNowLine), and the bright
// planets' curves where the chart has them (PaintPlanetCurves). The one routine for the screen, a PDF page
// and the printer.
void PaintAltitudeChart(QPainter& painter, const QRectF& target, const AltitudeChart& chart);

}  // namespace nuvelo
