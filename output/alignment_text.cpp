#include "output/alignment_text.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "text/compass_points.h"

namespace nuvelo {

namespace {

constexpr long kSecondsPerDay = 24 * 3600;

// `value` to 1 / `scale`; a value that rounds to nothing is 0, never -0.
double Rounded(double value, double scale) { return std::round(value * scale) / scale + 0.0; }

}  // namespace

AlignmentSecond AlignmentSecondOf(const Alignment& alignment) {
  const long second = std::lround(alignment.Hour * 3600.0);
  if (second >= kSecondsPerDay) return {NextDate(alignment.Date), second - kSecondsPerDay};
  return {alignment.Date, second};
}

std::string AlignmentSideName(SkyBody body, SkySide side) {
  if (body == SkyBody::Sun) return side == SkySide::Rise ? "日出側" : "日没側";
  return side == SkySide::Rise ? "月出側" : "月没側";
}

std::string AlignmentLine(const Alignment& a) {
  const AlignmentSecond at = AlignmentSecondOf(a);
  const long seconds = at.Second;
  // An offset that rounds to nothing is "+0.00", never "-0.00".
  const double offset = std::round(a.Offset * 100.0) == 0.0 ? 0.0 : a.Offset;
  char text[160];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02ld:%02ld:%02ld %s 方位 %.2f° 高度 %.2f° ずれ %+.2f°%s",
                at.Date.Year, at.Date.Month, at.Date.Day, seconds / 3600, seconds / 60 % 60, seconds % 60,
                AlignmentSideName(a.Body, a.Side).c_str(), a.Azimuth, a.Altitude, offset, a.Grazing ? " かすめる" : "");
  return text;
}

std::string AlignmentJsonText(const AlignmentPlan& plan) {
  using Json = nlohmann::ordered_json;
  const Json target = {{"azimuth", Rounded(plan.Line.Azimuth, 1000.0)},
                       {"altitude", Rounded(plan.Line.Altitude, 1000.0)},
                       {"distance_km", Rounded(plan.Line.DistanceMetres / 1000.0, 1000.0)}};
  Json list = Json::array();
  for (const Alignment& a : plan.Alignments) {
    const AlignmentSecond at = AlignmentSecondOf(a);
    char date[40], time[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", at.Date.Year, at.Date.Month, at.Date.Day);
    std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", at.Second / 3600, at.Second / 60 % 60, at.Second % 60);
    const bool moon = a.Body == SkyBody::Moon;
    list.push_back({{"date", date},
                    {"time", time},
                    {"body", moon ? "moon" : "sun"},
                    {"side", a.Side == SkySide::Rise ? "rise" : "set"},
                    {"azimuth", Rounded(a.Azimuth, 1000.0)},
                    {"altitude", Rounded(a.Altitude, 1000.0)},
                    {"target", target},
                    {"offset", Rounded(a.Offset, 1000.0)},
                    {"grazing", a.Grazing},
                    {"moon_age", moon ? Json(Rounded(a.MoonAge, 100.0)) : Json(nullptr)},
                    {"illumination", moon ? Json(Rounded(a.Illumination, 10.0)) : Json(nullptr)}});
  }
  return list.dump(2) + "\n";
}

std::string SightLineText(const SightLine& line) {
  char text[200];
  std::snprintf(text, sizeof text, "距離 %.1f km　方位 %.2f°（%s）　見かけの高度 %.2f°%s", line.DistanceMetres / 1000.0,
                line.Azimuth, std::string(CompassPointName(line.Azimuth)).c_str(), Rounded(line.Altitude, 100.0),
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
