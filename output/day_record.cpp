#include "output/day_record.h"

#include <cstdio>

#include "text/value_format.h"

namespace nuvelo {

const std::array<std::string_view, kGridColumnCount> GridHeaders = {
    "  年 月 日", " 曜日",   "　日出", "　方位", "　日没", "　方位",   "　夜明", "　方位",
    "　日暮",     "　方位",  "　日南中", "　高度", "　月出", "　方位",   "　月没", "　方位",
    "　月南中",   "　高度",  "　月齢", "　潮汐", "　24節気", "　時刻",
};

const std::array<int, kGridColumnCount> GridColumnWidths = {
    66, 36, 52, 52, 52, 52, 52, 52, 52, 52, 60, 52, 52, 52, 52, 52, 60, 52, 52, 52, 52, 60,
};

namespace {

// Times of the ordinary events: tenths of a minute with decimals, whole minutes without.
std::string EventTime(double hours, bool decimals) {
  return decimals ? FormatHourMinuteTenth(hours) : FormatHourMinute(hours);
}

std::string DateText(const DayResult& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d/%.2d/%.2d", r.Year, r.Month, r.Day);
  return text;
}

// An angle of the record: "%5.1f," with decimals, "%4.0f," without.
std::string RecordAngle(double angle, bool decimals) {
  return decimals ? FormatFixed(angle, 5, 1) + "," : FormatFixed(angle, 4, 0) + ",";
}

// A moon event's angle of the record, or its marker when the event's time is negative.
std::string RecordMoonAngle(double time, double angle, bool decimals) {
  if (time < 0.0) return decimals ? "***.*," : " ***,";
  return RecordAngle(angle, decimals);
}

// An angle of the grid: " %6.1f" with decimals, "%6.0f" without.
std::string GridAngle(double angle, bool decimals) {
  return decimals ? " " + FormatFixed(angle, 6, 1) : FormatFixed(angle, 6, 0);
}

std::string GridMoonAngle(double time, double angle, bool decimals) {
  if (time < 0.0) return decimals ? "  ***.*" : "   ***";
  return GridAngle(angle, decimals);
}

// An angle of the result fields: "%6.1f" with decimals, "%4.0f" without.
std::string FieldAngle(double angle, bool decimals) {
  return decimals ? FormatFixed(angle, 6, 1) : FormatFixed(angle, 4, 0);
}

std::string FieldMoonAngle(double time, double angle, bool decimals) {
  if (time < 0.0) return decimals ? "***.*" : " ***";
  return FieldAngle(angle, decimals);
}

}  // namespace

void AppendRecord(const DayResult& r, bool decimals, std::string& records) {
  records += DateText(r) + ",";
  records += r.WeekdayLabel + ",";
  records += EventTime(r.SunRise, decimals) + ",";
  records += RecordAngle(r.SunRiseAzimuth, decimals);
  records += EventTime(r.SunSet, decimals) + ",";
  records += RecordAngle(r.SunSetAzimuth, decimals);
  records += EventTime(r.Dawn, decimals) + ",";
  records += RecordAngle(r.DawnAzimuth, decimals);
  records += EventTime(r.Dusk, decimals) + ",";
  records += RecordAngle(r.DuskAzimuth, decimals);
  records += FormatHourMinuteSecond(r.SunTransit) + ",";
  records += RecordAngle(r.SunTransitAltitude, decimals);
  records += EventTime(r.MoonRise, decimals) + ",";
  records += RecordMoonAngle(r.MoonRise, r.MoonRiseAzimuth, decimals);
  records += EventTime(r.MoonSet, decimals) + ",";
  records += RecordMoonAngle(r.MoonSet, r.MoonSetAzimuth, decimals);
  records += FormatHourMinuteSecond(r.MoonTransit) + ",";
  records += RecordMoonAngle(r.MoonTransit, r.MoonTransitAltitude, decimals);
  records += FormatFixed(r.MoonAge, 4, 1) + ",";
  records += r.TideName + ",";
  records += r.TermName + ",";
  records += r.TermTimeText;
  records += '\r';
}

GridRowTexts GridRowOf(const DayResult& r, bool decimals) {
  // Without decimals the times get one leading blank and the transits two; with decimals the
  // transits get one, the sun's in seconds and the moon's in tenths of a minute.
  const std::string lead = decimals ? "" : " ";
  return {
      DateText(r),
      r.WeekdayLabel,
      lead + EventTime(r.SunRise, decimals),
      GridAngle(r.SunRiseAzimuth, decimals),
      lead + EventTime(r.SunSet, decimals),
      GridAngle(r.SunSetAzimuth, decimals),
      lead + EventTime(r.Dawn, decimals),
      GridAngle(r.DawnAzimuth, decimals),
      lead + EventTime(r.Dusk, decimals),
      GridAngle(r.DuskAzimuth, decimals),
      decimals ? " " + FormatHourMinuteSecond(r.SunTransit) : "  " + FormatHourMinute(r.SunTransit),
      GridAngle(r.SunTransitAltitude, decimals),
      lead + EventTime(r.MoonRise, decimals),
      GridMoonAngle(r.MoonRise, r.MoonRiseAzimuth, decimals),
      lead + EventTime(r.MoonSet, decimals),
      GridMoonAngle(r.MoonSet, r.MoonSetAzimuth, decimals),
      decimals ? " " + FormatHourMinuteTenth(r.MoonTransit) : "  " + FormatHourMinute(r.MoonTransit),
      GridMoonAngle(r.MoonTransit, r.MoonTransitAltitude, decimals),
      "  " + FormatFixed(r.MoonAge, 4, 1),
      "  " + r.TideName,
      " " + r.TermName,
      r.TermTimeText,
  };
}

std::array<GridRowTexts, 2> WidestGridRows() {
  // A date with two-digit month and day, every time two-digit hours, every angle three-digit degrees,
  // a two-digit moon age and a named day with its time.
  DayResult widest;
  widest.Year = 2000;
  widest.Month = 12;
  widest.Day = 28;
  widest.WeekdayLabel = "（水）";
  for (float* time : {&widest.SunRise, &widest.SunSet, &widest.Dawn, &widest.Dusk, &widest.SunTransit,
                      &widest.MoonRise, &widest.MoonSet, &widest.MoonTransit}) {
    *time = 23.99f;
  }
  for (float* angle : {&widest.SunRiseAzimuth, &widest.SunSetAzimuth, &widest.DawnAzimuth, &widest.DuskAzimuth,
                       &widest.SunTransitAltitude, &widest.MoonRiseAzimuth, &widest.MoonSetAzimuth,
                       &widest.MoonTransitAltitude}) {
    *angle = 359.9f;
  }
  widest.MoonAge = 29.9f;
  widest.TideName = "大潮";
  widest.TermName = "大寒";
  widest.TermTimeText = "23:59:59";
  return {GridRowOf(widest, false), GridRowOf(widest, true)};
}

ResultFieldTexts ResultFieldsOf(const DayResult& r, bool decimals) {
  const auto transit = [decimals](double hours) {
    return decimals ? FormatHourMinuteSecond(hours) : FormatHourMinute(hours);
  };
  return {
      EventTime(r.SunRise, decimals),
      FieldAngle(r.SunRiseAzimuth, decimals),
      EventTime(r.SunSet, decimals),
      FieldAngle(r.SunSetAzimuth, decimals),
      EventTime(r.Dawn, decimals),
      FieldAngle(r.DawnAzimuth, decimals),
      EventTime(r.Dusk, decimals),
      FieldAngle(r.DuskAzimuth, decimals),
      transit(r.SunTransit),
      FieldAngle(r.SunTransitAltitude, decimals),
      EventTime(r.MoonRise, decimals),
      FieldMoonAngle(r.MoonRise, r.MoonRiseAzimuth, decimals),
      EventTime(r.MoonSet, decimals),
      FieldMoonAngle(r.MoonSet, r.MoonSetAzimuth, decimals),
      transit(r.MoonTransit),
      FieldMoonAngle(r.MoonTransit, r.MoonTransitAltitude, decimals),
      FormatFixed(r.MoonAge, 4, 1),
      r.TideName,
  };
}

bool ShowsResultFields(const RunState& run) { return run.SingleDayMode || run.LastDayOfMonth; }

std::string HeadingText(std::string_view stationName, const DayResult& result) {
  return std::string(stationName) + result.DateLabel;
}

std::string SolarTermFieldText(const DayResult& result) {
  // Every named day has a positive degree (the vernal equinox counts as 360).
  if (!(result.TermDegree > 0.0f)) return {};
  return result.TermName + " (時刻：" + result.TermTimeText + ")";
}

std::string MoonAgeHourLabel(double moonAgeHour) { return "( " + std::to_string(static_cast<int>(moonAgeHour)) + " 時 )"; }

std::string GridRowOrigin(std::string_view placeName, const PlaceTexts& typed, double moonAgeHour, bool decimals) {
  return std::string(placeName) + "（東経 " + typed.Longitude + "°、北緯 " + typed.Latitude + "°、標高 " +
         typed.Elevation + " m）\n月齢算定時刻 " + GeneralDecimalText(moonAgeHour) + " 時、小数点以下表示 " +
         (decimals ? "あり" : "なし");
}

void OutputDay(const DayResult& result, RunState& run) { AppendRecord(result, run.DecimalsMode, run.RecordText); }

}  // namespace nuvelo
