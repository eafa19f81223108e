#include "output/day_record.h"

#include <cstdio>

#include "text/value_format.h"

namespace nuvelo {

const std::string RecordHeader = [] {
  std::string header;
  for (const RecordColumn& column : RecordColumns) {
    if (!header.empty()) header += ',';
    header += column.RecordName;
  }
  return header;
}();

const std::array<std::string_view, kGridColumnCount> GridHeaders = [] {
  std::array<std::string_view, kGridColumnCount> headers;
  for (std::size_t c = 0; c < headers.size(); ++c) headers[c] = RecordColumns[c].GridHeader;
  return headers;
}();

const std::array<int, kGridColumnCount> GridColumnWidths = [] {
  std::array<int, kGridColumnCount> widths;
  for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = RecordColumns[c].GridWidth;
  return widths;
}();

void AppendRecord(const DayResult& r, bool decimals, std::string& records) {
  for (std::size_t c = 0; c < RecordColumns.size(); ++c) {
    if (c > 0) records += ',';
    records += ColumnText(RecordColumns[c], r, TextStyle::Record, decimals);
  }
  records += '\r';
}

GridRowTexts GridRowOf(const DayResult& r, bool decimals) { return ColumnTextsOf(r, TextStyle::Grid, decimals); }

std::array<GridRowTexts, 2> WidestGridRows() {
  const DayResult widest = WidestDay();
  return {GridRowOf(widest, false), GridRowOf(widest, true)};
}

ColumnTexts ResultFieldsOf(const DayResult& r, bool decimals) { return ColumnTextsOf(r, TextStyle::Field, decimals); }

bool ShowsResultFields(const RunState& run) { return run.SingleDayMode || run.LastDayOfMonth; }

std::string HeadingText(std::string_view stationName, const DayResult& result) {
  return std::string(stationName) + result.DateLabel;
}

std::string SolarTermFieldText(const DayResult& result) {
  // Every named day has a positive degree (the vernal equinox counts as 360).
  if (!(result.TermDegree > 0.0f)) return {};
  return result.TermName + " (時刻：" + result.TermTimeText + ")";
}

std::string SolarTermFieldToolTip(const DayResult& result, const std::optional<AlmanacEvent>& precise) {
  std::string text = "その日に始まる二十四節気と雑節（土用・入梅・半夏）と、その時刻（日本標準時、時:分:秒）。";
  if (precise) {
    text += "\n精密な計算では " + std::string(precise->Name) + " ";
    if (precise->Date.Year != result.Year || precise->Date.Month != result.Month || precise->Date.Day != result.Day)
      text += std::to_string(precise->Date.Month) + "月" + std::to_string(precise->Date.Day) + "日 ";
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d", precise->Minute / 60, precise->Minute % 60);
    text += std::string(time) + "。";
  }
  return text + "\n" + std::string(kRecordTermTimeNote);
}

std::string MoonAgeHourLabel(double moonAgeHour) {
  return "( " + std::to_string(static_cast<int>(moonAgeHour)) + " 時 )";
}

std::string GridRowOrigin(std::string_view placeName, const PlaceTexts& typed, double moonAgeHour, bool decimals) {
  return std::string(placeName) + "（東経 " + typed.Longitude + "°、北緯 " + typed.Latitude + "°、標高 " +
         typed.Elevation + " m）\n月齢算定時刻 " + GeneralDecimalText(moonAgeHour) + " 時、小数点以下表示 " +
         (decimals ? "あり" : "なし");
}

void OutputDay(const DayResult& result, RunState& run) { AppendRecord(result, run.DecimalsMode, run.RecordText); }

}  // namespace nuvelo
