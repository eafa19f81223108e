#include "output/alignment_text.h"

#include <cmath>
#include <cstdio>

#include "text/compass_points.h"

namespace nuvelo {

std::string AlignmentSideName(SkyBody body, SkySide side) {
  if (body == SkyBody::Sun) return side == SkySide::Rise ? "日出側" : "日没側";
  return side == SkySide::Rise ? "月出側" : "月没側";
}

std::string AlignmentLine(const Alignment& a) {
  const long seconds = std::lround(a.Hour * 3600.0);
  // An offset that rounds to nothing is "+0.00", never "-0.00".
  const double offset = std::round(a.Offset * 100.0) == 0.0 ? 0.0 : a.Offset;
  char text[160];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02ld:%02ld:%02ld %s 方位 %.2f° 高度 %.2f° ずれ %+.2f°%s",
                a.Date.Year, a.Date.Month, a.Date.Day, seconds / 3600, seconds / 60 % 60, seconds % 60,
                AlignmentSideName(a.Body, a.Side).c_str(), a.Azimuth, a.Altitude, offset, a.Grazing ? " かすめる" : "");
  return text;
}

std::string SightLineText(const SightLine& line) {
  char text[200];
  std::snprintf(text, sizeof text, "距離 %.1f km　方位 %.2f°（%s）　見かけの高度 %.2f°%s", line.DistanceMetres / 1000.0,
                line.Azimuth, std::string(CompassPointName(line.Azimuth)).c_str(), line.Altitude,
                line.Hidden ? "（地平線の下）" : "");
  return text;
}

std::string StandShiftText(const StandShift& shift) {
  if (shift.Metres < 0.0) return "動いても重なりません";
  char text[100];
  std::snprintf(text, sizeof text, "%sへ %.0f m", std::string(CompassPointName(shift.Azimuth)).c_str(), shift.Metres);
  return text;
}

}  // namespace nuvelo
