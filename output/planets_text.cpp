#include "output/planets_text.h"

#include "text/value_format.h"

namespace nuvelo {

namespace {

constexpr std::string_view kNone = "－";

// `text` followed by blanks to `columns` terminal columns (a Japanese character takes two).
std::string Padded(std::string_view text, std::size_t columns) {
  std::size_t used = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    used += byte < 0x80 ? 1 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  }
  return std::string(text) + std::string(used < columns ? columns - used : 1, ' ');
}

std::string TimeText(double hours) {
  if (hours < 0.0) return std::string(kNone);
  return hours < 24.0 ? FormatHourMinute(hours) : "翌" + FormatHourMinute(hours - 24.0);
}

std::string AngleText(double hours, double degrees) {
  return hours < 0.0 ? std::string(kNone) : FormatFixed(degrees, 5, 1);
}

}  // namespace

std::string PlanetsText(const std::vector<PlanetOfDay>& planets) {
  std::string text = Padded("惑星", 8) + Padded("出", 7) + Padded("方位", 6) + Padded("南中", 7) + Padded("高度", 6) +
                     Padded("入", 7) + Padded("方位", 6) + Padded("等級", 6) + Padded("離角", 10) + Padded("星座", 14) +
                     "見頃\n";
  for (const PlanetOfDay& planet : planets) {
    text += Padded(PlanetName(planet.Body), 8);
    text += Padded(TimeText(planet.Rise), 7) + Padded(AngleText(planet.Rise, planet.RiseAzimuth), 6);
    text += Padded(TimeText(planet.Transit), 7) +
            Padded(planet.TransitAltitude ? FormatFixed(*planet.TransitAltitude, 5, 1) : std::string(kNone), 6);
    text += Padded(TimeText(planet.Set), 7) + Padded(AngleText(planet.Set, planet.SetAzimuth), 6);
    text += Padded(FormatFixed(planet.Magnitude, 5, 1), 6);
    text += Padded(std::string(planet.East ? "東" : "西") + FormatFixed(planet.Elongation, 5, 1) + "°", 10);
    text += Padded(planet.Constellation.Name, 14);
    text += planet.ObservableBegin < 0.0 ? std::string(kNone)
                                         : TimeText(planet.ObservableBegin) + "〜" + TimeText(planet.ObservableEnd);
    text += '\n';
  }
  return text;
}

}  // namespace nuvelo
