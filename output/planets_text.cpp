#include "output/planets_text.h"

#include "core/jst_minute.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

constexpr std::string_view kNone = "－";

// clang-format off
constexpr PlanetColumn kPlanetColumns[] = {
    {"惑星", 8}, {"出", 7}, {"方位", 6}, {"南中", 7}, {"高度", 6}, {"入", 7}, {"方位", 6}, {"等級", 6},
    {"離角", 10}, {"星座", 14}, {"見頃", 0},
};
// clang-format on

// `text` followed by blanks to `columns` terminal columns (a Japanese character takes two), at least one.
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

std::string Trimmed(std::string text) {
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

// A line's time: hours after 0:00 JST of the night's date to the minute, "翌" before an hour past 24.
std::string LineTimeText(double hours) {
  return hours < 24.0 ? Trimmed(FormatHourMinute(hours)) : "翌" + Trimmed(FormatHourMinute(hours - 24.0));
}

// An instant (TT) as the minute it is printed with, "翌" before it when it falls on the date after `date`.
std::string InstantText(double terrestrialJulianDate, const CalendarDate& date) {
  const JstMinute minute = JstMinuteOf(terrestrialJulianDate);
  return LineTimeText(minute.Minute / 60.0 + 24.0 * (DaysFromCivil(minute.Date) - DaysFromCivil(date)));
}

}  // namespace

std::span<const PlanetColumn> PlanetColumns() { return kPlanetColumns; }

std::vector<std::string> PlanetCells(const PlanetOfDay& planet) {
  return {
      std::string(PlanetName(planet.Body)),
      TimeText(planet.Rise),
      AngleText(planet.Rise, planet.RiseAzimuth),
      TimeText(planet.Transit),
      planet.TransitAltitude ? FormatFixed(*planet.TransitAltitude, 5, 1) : std::string(kNone),
      TimeText(planet.Set),
      AngleText(planet.Set, planet.SetAzimuth),
      FormatFixed(planet.Magnitude, 5, 1),
      std::string(planet.East ? "東" : "西") + FormatFixed(planet.Elongation, 5, 1) + "°",
      std::string(planet.Constellation.Name),
      planet.ObservableBegin < 0.0 ? std::string(kNone)
                                   : TimeText(planet.ObservableBegin) + "〜" + TimeText(planet.ObservableEnd),
  };
}

std::string PlanetsText(const std::vector<PlanetOfDay>& planets) {
  // The last column runs to the line's end, unpadded.
  const auto line = [](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i)
      text += i + 1 < cells.size() ? Padded(cells[i], kPlanetColumns[i].Width) : cells[i];
    return text + '\n';
  };
  std::vector<std::string> headings;
  for (const PlanetColumn& column : kPlanetColumns) headings.emplace_back(column.Heading);
  std::string text = line(headings);
  for (const PlanetOfDay& planet : planets) text += line(PlanetCells(planet));
  return text;
}

std::vector<std::string> NightSightsLines(const TonightSky& sky, const CalendarDate& date) {
  std::vector<std::string> lines;
  for (const AlmanacEvent& event : sky.Events) {
    lines.push_back(LineTimeText(event.Minute / 60.0) + " " + AlmanacEventLabel(event));
  }
  for (const LunarOccultation& occultation : sky.Occultations) {
    lines.push_back("月が" + std::string(PlanetName(occultation.Body)) + "を隠す " +
                    InstantText(occultation.Begin, date) + "〜" + InstantText(occultation.End, date) + "（月の高度 " +
                    Trimmed(FormatFixed(occultation.MoonAltitude, 3, 0)) + "°）");
  }
  for (const ShowerOfNight& shower : sky.Showers) {
    const JstMinute peak = JstMinuteOf(shower.Peak.Instant);
    std::string line = std::string(shower.Peak.Shower->Name) + " 極大 " + std::to_string(peak.Date.Month) + "/" +
                       std::to_string(peak.Date.Day) + " " + LineTimeText(peak.Minute / 60.0) + "　月齢 " +
                       Trimmed(FormatFixed(shower.Peak.MoonAge, 4, 1)) + "　輝面 " +
                       Trimmed(FormatFixed(shower.Peak.MoonIllumination, 3, 0)) + "%　";
    const RadiantNight& radiant = shower.Radiant;
    if (radiant.AlwaysUp) {
      line += "放射点は一晩中地平線上";
    } else if (radiant.Rise < 0.0 && radiant.Set < 0.0) {
      line += "放射点は昇らない";
    } else {
      std::string hours;
      if (radiant.Rise >= 0.0) hours = "放射点の出 " + LineTimeText(radiant.Rise);
      if (radiant.Set >= 0.0) {
        hours += hours.empty() ? "放射点の入り " : "、入り ";
        hours += LineTimeText(radiant.Set);
      }
      line += hours;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string TonightSkyText(const TonightSky& sky, const CalendarDate& date) {
  std::string text = PlanetsText(sky.Planets);
  for (const std::string& line : NightSightsLines(sky, date)) text += line + '\n';
  return text;
}

}  // namespace nuvelo
