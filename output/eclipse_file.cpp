#include "output/eclipse_file.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/constants.h"
#include "core/jst_minute.h"

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

// "HH:MM" JST of an instant, as a contact of the text list shows it.
std::string ContactMinuteText(double tt) {
  const JstMinute shown = JstMinuteOf(tt);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", shown.Minute / 60, shown.Minute % 60);
  return text;
}

std::string DateMinuteText(double tt) {
  const JstMinute shown = JstMinuteOf(tt);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", shown.Date.Year, shown.Date.Month, shown.Date.Day,
                shown.Minute / 60, shown.Minute % 60);
  return text;
}

std::string Fixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// `value` to 1 / `scale`, as the JSON file gives it.
double JsonRounded(double value, double scale) { return std::round(value * scale) / scale; }

// The contacts a place sees, as (name, instant, altitude, below the horizon) rows.
struct ContactRow {
  std::string Name;
  double Instant;
  double Altitude;
  bool Below;
};

std::vector<ContactRow> ContactRows(const EclipseAtPlace& eclipse) {
  std::vector<ContactRow> rows;
  if (eclipse.IsSolar) {
    for (const SolarContactView& view : eclipse.SolarLocal.Contacts) {
      rows.push_back({std::string(SolarContactName(view.Contact, eclipse.SolarLocal.Total)), view.Instant,
                      view.SunAltitude, view.SunAltitude < kSunriseCentreAltitude});
    }
  } else {
    for (const LunarContactView& view : eclipse.LunarLocal.Contacts) {
      rows.push_back({std::string(LunarContactName(view.Contact)), view.Instant, view.MoonAltitude, !view.Visible});
    }
  }
  return rows;
}

}  // namespace

std::string JstSecondText(double terrestrialJulianDate) {
  const JstSecond shown = JstSecondOf(terrestrialJulianDate);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ld", shown.Date.Year, shown.Date.Month,
                shown.Date.Day, shown.Second / 3600, shown.Second / 60 % 60, shown.Second % 60);
  return text;
}

std::string EclipseListText(const std::vector<EclipseAtPlace>& eclipses) {
  std::string text;
  for (const EclipseAtPlace& eclipse : eclipses) {
    text += DateMinuteText(eclipse.Greatest()) + " " + std::string(eclipse.TypeName()) + " 食分 " +
            Fixed(eclipse.Magnitude(), 3) + " ";
    if (!eclipse.Seen()) {
      text += "この地点では見えない\n";
      continue;
    }
    for (const ContactRow& row : ContactRows(eclipse)) {
      text += row.Name + " " + ContactMinuteText(row.Instant) + (row.Below ? "（地平下）" : "") + " ";
    }
    if (eclipse.IsSolar) {
      if (eclipse.SolarLocal.InProgressAtSunrise) text += "日の出帯食 ";
      if (eclipse.SolarLocal.InProgressAtSunset) text += "日の入帯食 ";
      text += "この地点の食分 " + Fixed(eclipse.SolarLocal.Magnitude, 3);
      if (eclipse.SolarLocal.Central) text += " 視直径比 " + Fixed(eclipse.SolarLocal.DiameterRatio, 3);
    }
    if (text.back() == ' ') text.pop_back();
    text += '\n';
  }
  return text;
}

std::string EclipseJsonText(const std::vector<EclipseAtPlace>& eclipses) {
  Json list = Json::array();
  for (const EclipseAtPlace& eclipse : eclipses) {
    Json contacts = Json::array();
    for (const ContactRow& row : ContactRows(eclipse)) {
      contacts.push_back(
          {{"name", row.Name}, {"time", JstSecondText(row.Instant)}, {"altitude", JsonRounded(row.Altitude, 10.0)}});
    }
    Json local = {{"visible", eclipse.Seen()}, {"contacts", contacts}};
    if (eclipse.IsSolar) {
      local["magnitude"] = JsonRounded(eclipse.SolarLocal.Magnitude, 1000.0);
      local["diameter_ratio"] =
          eclipse.SolarLocal.Central ? Json(JsonRounded(eclipse.SolarLocal.DiameterRatio, 1000.0)) : Json(nullptr);
      local["obscuration"] = JsonRounded(eclipse.SolarLocal.Obscuration, 1000.0);
    } else {
      local["magnitude"] = JsonRounded(eclipse.Magnitude(), 1000.0);
      local["diameter_ratio"] = nullptr;
      local["obscuration"] = nullptr;
    }
    list.push_back({{"kind", eclipse.IsSolar ? "solar" : "lunar"},
                    {"type", std::string(eclipse.TypeName())},
                    {"greatest", JstSecondText(eclipse.Greatest())},
                    {"magnitude", JsonRounded(eclipse.Magnitude(), 1000.0)},
                    {"local", local}});
  }
  return list.dump(2) + "\n";
}

}  // namespace nuvelo
