#include "output/icalendar_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "almanac/places.h"
#include "core/civil_days.h"
#include "core/jst_minute.h"
#include "output/alignment_text.h"
#include "output/rekichu_text.h"
#include "text/trim.h"
#include "text/value_format.h"
#include "version/version.h"

namespace nuvelo {

namespace {

// A text value with the characters RFC 5545 escapes: backslash, semicolon, comma and line ends.
std::string EscapedText(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c != '\r') {
      escaped += c;
    }
  }
  return escaped;
}

std::string DateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year, date.Month, date.Day);
  return text;
}

// The UTC form of `minute` minutes after 0:00 JST of `date`.
std::string UtcText(const CalendarDate& date, int minute) {
  int minutes = minute - 9 * 60;
  CalendarDate day = date;
  if (minutes < 0) {
    minutes += 24 * 60;
    day = AddDays(date, -1);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%sT%02d%02d00Z", DateText(day).c_str(), minutes / 60, minutes % 60);
  return text;
}

// A short, stable fingerprint of a text for UIDs (64-bit FNV-1a, as 16 hexadecimal digits).
std::string Fingerprint(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

class Writer {
 public:
  void Line(std::string_view line) { text_ += FoldContentLine(line); }
  void Line(std::string_view name, std::string_view value) { Line(std::string(name) + ":" + std::string(value)); }
  std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
};

void TimedEvent(Writer& out, const std::string& uid, const std::string& stamp, const std::string& start,
                std::string_view summary, std::string_view description, int minutes = 1) {
  out.Line("BEGIN", "VEVENT");
  out.Line("UID", uid);
  out.Line("DTSTAMP", stamp);
  out.Line("DTSTART", start);
  out.Line("DURATION", "PT" + std::to_string(minutes) + "M");
  out.Line("SUMMARY", EscapedText(summary));
  if (!description.empty()) out.Line("DESCRIPTION", EscapedText(description));
  out.Line("TRANSP", "TRANSPARENT");
  out.Line("END", "VEVENT");
}

// The UTC form of `minute` minutes after 0:00 JST of `date`, which may lie on a later date.
std::string UtcTextFrom(const CalendarDate& date, int minute) {
  return UtcText(AddDays(date, minute / (24 * 60)), minute % (24 * 60));
}

// "5:10" of a minute after 0:00 JST; "翌 1:05" on the next date.
std::string ClockMinuteText(int minute) {
  char text[24];
  std::snprintf(text, sizeof text, "%s%d:%02d", minute >= 24 * 60 ? "翌 " : "", minute % (24 * 60) / 60, minute % 60);
  return text;
}

// Minutes from 0:00 JST of `from` to the JST minute of an instant (Julian date, TT).
int MinutesAfter(const CalendarDate& from, double terrestrialJulianDate) {
  const JstMinute shown = JstMinuteOf(terrestrialJulianDate);
  return static_cast<int>(DaysFromCivil(shown.Date) - DaysFromCivil(from)) * 24 * 60 + shown.Minute;
}

std::string MagnitudeText(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// "食の始め 9:55、食の最大 11:13（地平下）、…": each contact at the place with its JST minute, marked when
// the sun (solar) or the moon (lunar) was below the horizon at it.
std::string ContactsText(const EclipseAtPlace& eclipse, const CalendarDate& first) {
  std::string text;
  const auto add = [&](std::string_view name, double instant, bool below) {
    if (!text.empty()) text += "、";
    text += std::string(name) + " " + ClockMinuteText(MinutesAfter(first, instant)) + (below ? "（地平下）" : "");
  };
  if (eclipse.IsSolar) {
    for (const SolarContactView& view : eclipse.SolarLocal.Contacts) {
      add(SolarContactName(view.Contact, eclipse.SolarLocal.Total), view.Instant, view.SunAltitude < -50.0 / 60.0);
    }
  } else {
    for (const LunarContactView& view : eclipse.LunarLocal.Contacts) {
      add(LunarContactName(view.Contact), view.Instant, !view.Visible);
    }
  }
  return text;
}

}  // namespace

std::string FoldContentLine(std::string_view line) {
  constexpr std::size_t kOctets = 75;
  std::string folded;
  std::size_t used = 0;  // octets on the current physical line
  for (std::size_t i = 0; i < line.size();) {
    std::size_t width = 1;
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0) {
      width = 4;
    } else if (lead >= 0xE0) {
      width = 3;
    } else if (lead >= 0xC0) {
      width = 2;
    }
    if (used + width > kOctets) {
      folded += "\r\n ";
      used = 1;
    }
    folded.append(line.substr(i, width));
    used += width;
    i += width;
  }
  folded += "\r\n";
  return folded;
}

namespace {

// The almanac's events: a one-minute event at a timed line's JST minute, an all-day event otherwise.
void AddAlmanacEvents(Writer& out, const CalendarFileContent& content) {
  for (const AlmanacEvent& event : content.Events) {
    // The almanac's eclipse lines are the whole earth's: an eclipse enters the file only as the place
    // sees it, once, from Eclipses.
    if (event.Kind == AlmanacEventKind::Eclipse) continue;
    const std::string date = DateText(event.Date);
    const std::string uid =
        date + "-" + std::string(KindOf(event.Kind).UidKey) + "-" + Fingerprint(event.Name) + "@nuvelo";
    if (event.Minute >= 0) {
      char time[16];
      std::snprintf(time, sizeof time, "%d:%02d", event.Minute / 60, event.Minute % 60);
      TimedEvent(out, uid, content.Stamp, UtcText(event.Date, event.Minute), event.Name,
                 std::string(event.Name) + " " + time + "（日本標準時）");
    } else {
      out.Line("BEGIN", "VEVENT");
      out.Line("UID", uid);
      out.Line("DTSTAMP", content.Stamp);
      out.Line("DTSTART;VALUE=DATE", date);
      out.Line("DTEND;VALUE=DATE", DateText(AddDays(event.Date, 1)));
      out.Line("SUMMARY", EscapedText(event.Name));
      out.Line("TRANSP", "TRANSPARENT");
      out.Line("END", "VEVENT");
    }
  }
}

// One all-day event a date for its 暦注: they are notes of the whole day, not events at a minute.
void AddRekichuEvents(Writer& out, const CalendarFileContent& content) {
  for (const DatedRekichu& day : content.Rekichu) {
    const std::string date = DateText(day.Date);
    const std::string sennichi = SennichiText(day.Rekichu.Sennichi, "・");
    const std::string shortText = RekichuShortText(day.Rekichu);
    out.Line("BEGIN", "VEVENT");
    out.Line("UID", date + "-rekichu@nuvelo");
    out.Line("DTSTAMP", content.Stamp);
    out.Line("DTSTART;VALUE=DATE", date);
    out.Line("DTEND;VALUE=DATE", DateText(AddDays(day.Date, 1)));
    out.Line("SUMMARY", EscapedText(sennichi.empty() ? shortText : sennichi + "　" + shortText));
    out.Line("DESCRIPTION", EscapedText(RekichuText(day.Rekichu)));
    out.Line("CATEGORIES", EscapedText("暦注"));
    out.Line("TRANSP", "TRANSPARENT");
    out.Line("END", "VEVENT");
  }
}

// The run's place as the events of a place show it: its name, where it is, and the fingerprint of its
// coordinates that enters their UIDs.
struct EventPlace {
  std::string Name;
  std::string Where;
  std::string Key;
};

EventPlace EventPlaceOf(const RunDescription& run) {
  const std::string name = PlainPlaceName(run.PlaceName);
  return {name,
          name + "（東経 " + run.Place.Longitude + "°、北緯 " + run.Place.Latitude + "°、標高 " + run.Place.Elevation +
              " m）",
          Fingerprint(run.Place.Longitude + "/" + run.Place.Latitude + "/" + run.Place.Elevation)};
}

void AddSunEvents(Writer& out, const CalendarFileContent& content, const EventPlace& place) {
  for (const SunDay& day : content.SunDays) {
    const std::string date = DateText(day.Date);
    const struct {
      const char* Name;
      const char* Key;
      float Hours;
      float Azimuth;
    } events[] = {{"日出", "sunrise", day.SunRise, day.SunRiseAzimuth},
                  {"日没", "sunset", day.SunSet, day.SunSetAzimuth}};
    for (const auto& e : events) {
      if (e.Hours < 0.0f) continue;
      const std::string shown = FormatHourMinute(e.Hours);
      const int minute = ShownMinute(e.Hours);
      const std::string description = std::string(e.Name) + " " + std::string(Trim(shown)) + "（日本標準時）、方位 " +
                                      FormatFixed(e.Azimuth, 1, 0) + "°、" + place.Where;
      TimedEvent(out, date + "-" + e.Key + "-" + place.Key + "@nuvelo", content.Stamp,
                 UtcText(minute >= 24 * 60 ? AddDays(day.Date, 1) : day.Date, minute % (24 * 60)),
                 std::string(e.Name) + " " + place.Name, description);
    }
  }
}

void AddTwilightEvents(Writer& out, const CalendarFileContent& content, const EventPlace& place) {
  for (const TwilightDay& day : content.TwilightDays) {
    const std::string date = DateText(day.Date);
    const DayDetails& d = day.Details;
    const struct {
      const char* Name;
      const char* Key;
      TimeSpan Span;
      const char* Altitudes;
    } spans[] = {
        {"ゴールデンアワー（朝）", "golden-morning", d.GoldenMorning, "太陽高度 −4°〜+6°"},
        {"ゴールデンアワー（夕）", "golden-evening", d.GoldenEvening, "太陽高度 +6°〜−4°"},
        {"ブルーアワー（朝）", "blue-morning", d.BlueMorning, "太陽高度 −6°〜−4°"},
        {"ブルーアワー（夕）", "blue-evening", d.BlueEvening, "太陽高度 −4°〜−6°"},
    };
    for (const auto& e : spans) {
      if (e.Span.Begin < 0.0 || e.Span.End < 0.0) continue;
      const int begin = ShownMinute(e.Span.Begin);
      const int end = ShownMinute(e.Span.End);
      TimedEvent(out, date + "-" + e.Key + "-" + place.Key + "@nuvelo", content.Stamp, UtcTextFrom(day.Date, begin),
                 std::string(e.Name) + " " + place.Name,
                 std::string(e.Name) + " " + ClockMinuteText(begin) + "〜" + ClockMinuteText(end) + "（日本標準時）、" +
                     e.Altitudes + "、" + place.Where,
                 std::max(1, end - begin));
    }
    int stretch = 0;
    for (const DarkInterval& interval : d.DarkHours) {
      const int begin = static_cast<int>(std::lround(interval.Begin * 60.0));
      const int end = static_cast<int>(std::lround(interval.End * 60.0));
      TimedEvent(out, date + "-dark-" + std::to_string(++stretch) + "-" + place.Key + "@nuvelo", content.Stamp,
                 UtcTextFrom(day.Date, begin), "暗夜（月なし） " + place.Name,
                 "暗夜 " + ClockMinuteText(begin) + "〜" + ClockMinuteText(end) +
                     "（日本標準時）、太陽高度 −18° 以下で月が地平線の下、" + place.Where,
                 std::max(1, end - begin));
    }
  }
}

void AddEclipseEvents(Writer& out, const CalendarFileContent& content, const EventPlace& place) {
  for (const EclipseAtPlace& eclipse : content.Eclipses) {
    if (!eclipse.Seen() || eclipse.SpanBegin() < 0.0 || eclipse.SpanEnd() < 0.0) continue;
    const JstMinute begin = JstMinuteOf(eclipse.SpanBegin());
    const int end = MinutesAfter(begin.Date, eclipse.SpanEnd());
    const std::string name(eclipse.SeenTypeName());
    std::string description = eclipse.SeenName() + " " + ContactsText(eclipse, begin.Date) + "（日本標準時）、食分 ";
    if (eclipse.IsSolar) {
      description += MagnitudeText(eclipse.SolarLocal.Magnitude, 3);
      if (eclipse.SolarLocal.Central) description += "、視直径比 " + MagnitudeText(eclipse.SolarLocal.DiameterRatio, 3);
      description += "、面積比 " + MagnitudeText(eclipse.SolarLocal.Obscuration, 3);
      if (eclipse.SolarLocal.InProgressAtSunrise) description += "、日の出帯食";
      if (eclipse.SolarLocal.InProgressAtSunset) description += "、日の入帯食";
    } else {
      description += MagnitudeText(eclipse.Magnitude(), 3);
    }
    description += "、" + place.Where;
    TimedEvent(
        out, DateText(begin.Date) + (eclipse.IsSolar ? "-solar-eclipse-" : "-lunar-eclipse-") + place.Key + "@nuvelo",
        content.Stamp, UtcText(begin.Date, begin.Minute), place.Name.empty() ? name : name + "（" + place.Name + "）",
        description, std::max(1, end - begin.Minute));
  }
}

}  // namespace

std::string ICalendarText(const CalendarFileContent& content) {
  Writer out;
  out.Line("BEGIN", "VCALENDAR");
  out.Line("VERSION", "2.0");
  out.Line("PRODID", std::string("-//nuvelo//nuvelo ") + kNuveloVersion + "//JA");
  out.Line("CALSCALE", "GREGORIAN");
  out.Line("METHOD", "PUBLISH");
  // The sun's events belong to a place: its name and coordinates enter their UIDs.
  const EventPlace place = EventPlaceOf(content.Run);
  out.Line("X-WR-CALNAME", EscapedText(content.NamedAfterPlace && !place.Name.empty() ? "nuvelo 暦　" + place.Name
                                                                                      : std::string("nuvelo 暦")));
  AddAlmanacEvents(out, content);
  AddRekichuEvents(out, content);
  AddSunEvents(out, content, place);
  AddTwilightEvents(out, content, place);
  AddEclipseEvents(out, content, place);
  out.Line("END", "VCALENDAR");
  return std::move(out).Text();
}

std::string AlignmentCalendarText(const AlignmentCalendarContent& content) {
  Writer out;
  out.Line("BEGIN", "VCALENDAR");
  out.Line("VERSION", "2.0");
  out.Line("PRODID", std::string("-//nuvelo//nuvelo ") + kNuveloVersion + "//JA");
  out.Line("CALSCALE", "GREGORIAN");
  out.Line("METHOD", "PUBLISH");
  const std::string& target = content.Aimed.Name;
  out.Line("X-WR-CALNAME", EscapedText("nuvelo 撮影プラン　" + target));
  const GroundPoint& eye = content.Observer;
  char where[200];
  std::snprintf(where, sizeof where, "（東経 %.6f°、北緯 %.6f°、標高 %.0f m）", eye.Longitude, eye.Latitude,
                eye.Height);
  const std::string observer = PlainPlaceName(content.PlaceName) + where;
  const GroundPoint& top = content.Aimed.Point;
  const std::string key =
      Fingerprint(target + "/" + std::to_string(top.Latitude) + "/" + std::to_string(top.Longitude) + "/" +
                  std::to_string(top.Height) + "/" + observer);
  for (const Alignment& a : content.Plan.Alignments) {
    const AlignmentSecond at = AlignmentSecondOf(a);
    // The JST second in UTC: nine hours earlier, on the date before when it falls before 9:00.
    const long utc = at.Second - 9 * 3600;
    const CalendarDate day = utc < 0 ? AddDays(at.Date, -1) : at.Date;
    const long second = utc < 0 ? utc + 24 * 3600 : utc;
    char start[32];
    std::snprintf(start, sizeof start, "%sT%02ld%02ld%02ldZ", DateText(day).c_str(), second / 3600, second / 60 % 60,
                  second % 60);
    const std::string side = AlignmentSideName(a.Body, a.Side);
    const std::string summary =
        std::string(SkyBodyName(a.Body)) + "が" + target + (a.Grazing ? "をかすめる（" : "に重なる（") + side + "）";
    std::string description = AlignmentLine(a);
    if (a.Body == SkyBody::Moon) {
      char moon[96];
      std::snprintf(moon, sizeof moon, "\n月齢 %.1f、輝面比 %.1f%%", a.MoonAge, a.Illumination);
      description += moon;
    }
    description += "\n" + target + "：" + SightLineText(content.Plan.Line) + "\n中心が頂に重なる立ち位置：" +
                   StandShiftText(WhereToStand(a, content.Plan.Line)) + "\n観測地 " + observer;
    TimedEvent(out, std::string(start) + "-" + (a.Body == SkyBody::Sun ? "sun" : "moon") + "-align-" + key + "@nuvelo",
               content.Stamp, start, summary, description);
  }
  out.Line("END", "VCALENDAR");
  return std::move(out).Text();
}

}  // namespace nuvelo
