#include "output/day_details_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/civil_days.h"
#include "text/compass_points.h"
#include "text/trim.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

long long RoundedSeconds(double hours) { return std::llround(hours * 3600.0); }

// "4:41" as the result fields show an instant of the date; "翌 1:05" past 24 h; "なし" for -1.
std::string MinuteText(double hours) {
  if (hours < 0.0) return "なし";
  if (hours >= 24.0) return "翌 " + MinuteText(hours - 24.0);
  return std::string(Trim(FormatHourMinute(hours)));
}

// "62.3°（東北東）": an azimuth with its compass name.
std::string AzimuthText(double azimuth) {
  return FormatFixed(azimuth, 1, 1) + "°（" + std::string(CompassPointName(azimuth)) + "）";
}

// "4:41　方位 62.3°（東北東）", or "なし".
std::string EventText(float hours, float azimuth) {
  if (hours < 0.0f) return "なし";
  return MinuteText(hours) + "　方位 " + AzimuthText(azimuth);
}

// "4:41 〜 19:02": a span; a missing end reads "なし".
std::string SpanText(const TimeSpan& span) {
  if (span.Begin < 0.0 && span.End < 0.0) return "なし";
  return MinuteText(span.Begin) + " 〜 " + MinuteText(span.End);
}

std::string PercentText(double percent) { return FormatFixed(percent, 1, 1) + "%"; }

}  // namespace

std::string DetailClockText(double hours) {
  if (hours < 0.0) return "";
  const long long seconds = RoundedSeconds(hours);
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string DetailInstantText(const CalendarDate& date, double hours) {
  const long long seconds = RoundedSeconds(hours);
  const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const long long within = seconds - days * 86400;
  const CalendarDate on = AddDays(date, static_cast<int>(days));
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02lld:%02lld:%02lld", on.Year, on.Month, on.Day, within / 3600,
                within / 60 % 60, within % 60);
  return text;
}

std::string DetailDurationText(double hours) { return DetailClockText(hours); }

std::string DetailChangeText(double seconds) {
  const long long whole = std::llround(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%c%lld:%02lld", whole < 0 ? '-' : '+', std::llabs(whole) / 60,
                std::llabs(whole) % 60);
  return text;
}

std::vector<DetailLine> DayDetailsLines(const DayResult& day, const DayDetails& details, double moonAgeHour,
                                        const std::vector<AlmanacEvent>& events) {
  std::vector<DetailLine> lines;
  const auto add = [&](const char* label, std::string value) { lines.push_back({label, std::move(value)}); };

  add("日出", EventText(day.SunRise, day.SunRiseAzimuth));
  add("日没", EventText(day.SunSet, day.SunSetAzimuth));
  add("南中", day.SunTransit < 0.0f
                  ? "なし"
                  : MinuteText(day.SunTransit) + "　高度 " + FormatFixed(day.SunTransitAltitude, 1, 1) + "°");
  add("夜明（−7°21′40″）", EventText(day.Dawn, day.DawnAzimuth));
  add("日暮（−7°21′40″）", EventText(day.Dusk, day.DuskAzimuth));

  add("市民薄明（−6°）", SpanText(details.Civil));
  add("航海薄明（−12°）", SpanText(details.Nautical));
  add("天文薄明（−18°）", SpanText(details.Astronomical));
  add("ゴールデンアワー（朝）", SpanText(details.GoldenMorning));
  add("ゴールデンアワー（夕）", SpanText(details.GoldenEvening));
  add("ブルーアワー（朝）", SpanText(details.BlueMorning));
  add("ブルーアワー（夕）", SpanText(details.BlueEvening));

  std::string length = details.DayLengthHours < 0.0 ? "なし" : DetailDurationText(details.DayLengthHours);
  if (length.starts_with('0')) length.erase(0, 1);  // "9:45:30", as the fields show hours
  if (details.DayLengthChangeSeconds) length += "（前日比 " + DetailChangeText(*details.DayLengthChangeSeconds) + "）";
  add("昼の長さ", length);

  std::string dark;
  for (const DarkInterval& interval : details.DarkHours) {
    if (!dark.empty()) dark += "、";
    dark += MinuteText(interval.Begin) + " 〜 " + MinuteText(interval.End);
  }
  add("暗夜（太陽 −18° 以下・月なし）", dark.empty() ? "なし" : dark);
  const long long darkMinutes = std::llround(details.DarkHoursTotal * 60.0);
  add("暗夜の合計", std::to_string(darkMinutes / 60) + " 時間 " + std::to_string(darkMinutes % 60) + " 分");

  add("月出", EventText(day.MoonRise, day.MoonRiseAzimuth));
  add("月没", EventText(day.MoonSet, day.MoonSetAzimuth));
  add("月南中", day.MoonTransit < 0.0f
                    ? "なし"
                    : MinuteText(day.MoonTransit) + "　高度 " + FormatFixed(day.MoonTransitAltitude, 1, 1) + "°");
  char hour[16];
  std::snprintf(hour, sizeof hour, "%g", moonAgeHour);
  add("月の輝面比", PercentText(details.MoonIlluminationAtAgeHour) + "（" + hour + " 時）、" +
                        (details.MoonWaxing ? "満ちていく月" : "欠けていく月"));
  add("月の輝面比（南中時）",
      details.MoonIlluminationAtTransit < 0.0 ? "なし" : PercentText(details.MoonIlluminationAtTransit));
  add("月齢", day.MoonAge < 0.0f ? "なし" : FormatFixed(day.MoonAge, 1, 1) + "（" + day.TideName + "）");

  // The calendar's lines of the date with their precise minute, as the month calendar shows them.
  const auto timed = [&](AlmanacEventKind kind) {
    std::string text;
    for (const AlmanacEvent& event : events) {
      if (event.Kind != kind || event.Minute < 0) continue;
      if (!text.empty()) text += "、";
      char time[16];
      std::snprintf(time, sizeof time, "%d:%02d", event.Minute / 60, event.Minute % 60);
      text += std::string(event.Name) + " " + time;
    }
    return text.empty() ? std::string("なし") : text;
  };
  add("朔弦望", timed(AlmanacEventKind::MoonPhase));
  add("二十四節気・雑節", timed(AlmanacEventKind::SolarTerm));
  return lines;
}

}  // namespace nuvelo
