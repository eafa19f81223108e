#include "cli/cli_run.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

#include "almanac/inputs.h"
#include "almanac/places.h"
#include "cli/cli_batch.h"
#include "cli/cli_outputs.h"
#include "cli/pdf_module.h"
#include "core/errors.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "output/export_file.h"
#include "output/icalendar_file.h"
#include "output/month_sheets.h"
#include "text/shift_jis.h"

namespace nuvelo {

namespace {

DateTexts DateTextsOf(const CliOptions& options) {
  char year[16], month[8], day[8];
  std::snprintf(year, sizeof year, "%04d", options.Year);
  std::snprintf(month, sizeof month, "%02d", options.Month);
  std::snprintf(day, sizeof day, "%02d", options.Day);
  return {year, month, day};
}

}  // namespace

PlaceTexts CliPlaceTexts(const CliOptions& options) {
  PlaceTexts place = StationPlaceTexts(StationTable(), options.Station, CommandLinePlace{});
  if (options.Longitude) place.Longitude = *options.Longitude;
  if (options.Latitude) place.Latitude = *options.Latitude;
  if (options.Elevation) place.Elevation = *options.Elevation;
  return place;
}

RunDescription CliRunDescription(const CliOptions& options) {
  RunDescription description;
  if (options.PlaceName) {
    description.PlaceName = *options.PlaceName;
  } else if (!options.Longitude) {
    description.PlaceName = StationTable()[static_cast<std::size_t>(options.Station)].Name;
  }
  description.Place = CliPlaceTexts(options);
  for (std::string* text : {&description.Place.Longitude, &description.Place.Latitude, &description.Place.Elevation}) {
    text->erase(0, text->find_first_not_of(' '));
    text->erase(text->find_last_not_of(' ') + 1);
  }
  description.MoonAgeHour = options.MoonAgeHour;
  description.Decimals = options.Decimals;
  return description;
}

void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  ReadInputs(CliPlaceTexts(options), DateTextsOf(options), state, result, run.DateCodeText);
  run.DecimalsMode = options.Decimals;
  run.MoonAgeHour = options.MoonAgeHour;

  RunPeriod(options.Kind, {result.Year, result.Month, result.Day}, state, result, run, output);
}

void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run) {
  RunForCli(options, state, result, run, OutputDay);
}

std::string UtcStamp(std::time_t instant) {
  std::tm utc{};
  ::gmtime_r(&instant, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string RunFileBytes(const CliOptions& options, CalcState& state, DayResult& result, RunState& run,
                         std::string_view stamp) {
  switch (options.Format) {
    case OutputFormat::Export:
      RunForCli(options, state, result, run);
      return CliOutputBytes(run, options.Encoding);
    case OutputFormat::Csv:
      RunForCli(options, state, result, run);
      return CsvText(run.RecordText, CliRunDescription(options), options.ByteOrderMark);
    case OutputFormat::ICalendar:
      break;
  }
  CalendarFileContent content;
  content.Events = AlmanacPeriodEvents(options.Kind, {options.Year, options.Month, options.Day});
  content.Run = CliRunDescription(options);
  content.Stamp = std::string(stamp);
  if (options.IcsSun) {
    RunForCli(options, state, result, run, [&](const DayResult& day, RunState&) {
      content.SunDays.push_back(
          {{day.Year, day.Month, day.Day}, day.SunRise, day.SunRiseAzimuth, day.SunSet, day.SunSetAzimuth});
    });
  }
  return ICalendarText(content);
}

std::string StationListText() {
  const StationTableRows table = StationTable();
  std::string text = "番号  地名      東経（度）  北緯（度）  標高（m）\n";
  for (int row = 0; row < kStationCount; ++row) {
    const PlaceTexts place = StationPlaceTexts(table, row, CommandLinePlace{});
    const auto trimmed = [](const std::string& value) { return value.substr(value.find_first_not_of(' ')); };
    char line[160];
    std::snprintf(line, sizeof line, "%4d  %s  %-10s  %-10s  %s\n", row,
                  table[static_cast<std::size_t>(row)].Name.c_str(), trimmed(place.Longitude).c_str(),
                  trimmed(place.Latitude).c_str(), trimmed(place.Elevation).c_str());
    text += line;
  }
  return text;
}

std::string AlmanacText(const std::vector<AlmanacEvent>& events) {
  std::string text;
  text.reserve(events.size() * 32);
  for (const AlmanacEvent& event : events) {
    char line[32];
    if (event.Minute < 0) {
      std::snprintf(line, sizeof line, "%04d/%02d/%02d ", event.Date.Year, event.Date.Month, event.Date.Day);
    } else {
      std::snprintf(line, sizeof line, "%04d/%02d/%02d %02d:%02d ", event.Date.Year, event.Date.Month, event.Date.Day,
                    event.Minute / 60, event.Minute % 60);
    }
    text += line;
    text += event.Name;
    text += '\n';
  }
  return text;
}

std::string CliOutputBytes(const RunState& run, TextEncoding encoding) {
  std::string text = ExportText(run.RecordText);
  return encoding == TextEncoding::ShiftJis ? ToShiftJis(text) : text;
}

int CliMain(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  CliOptions options;
  try {
    options = ParseCliOptions(arguments);
  } catch (const InputError& error) {
    err << "nuvelo-cli: " << error.what() << "（--help で使い方を表示）\n";
    return 2;
  }
  if (options.Help) {
    out << CliUsage();
    return 0;
  }
  if (options.Version) {
    out << CliVersion();
    return 0;
  }
  if (options.Batch) return RunBatch(options, err, errIsTerminal);

  try {
    // A file that cannot be written, or two names of one file, is reported before anything is computed.
    CliOutputFiles files(options);

    std::string bytes;
    std::string pdfBytes;
    if (options.ListStations) {
      // A listing for the terminal: UTF-8 unless Shift-JIS is asked for.
      bytes = StationListText();
      if (options.EncodingGiven && options.Encoding == TextEncoding::ShiftJis) bytes = ToShiftJis(bytes);
    } else if (options.Almanac) {
      const std::string text = AlmanacText(options.Kind == RunKind::Year ? AlmanacYearEvents(options.Year)
                                                                         : AlmanacMonthEvents(options.Year, options.Month));
      bytes = options.Encoding == TextEncoding::ShiftJis ? ToShiftJis(text) : text;
    } else {
      CalcState state;
      DayResult result;
      RunState run;
      bytes = RunFileBytes(options, state, result, run, UtcStamp(std::time(nullptr)));
      if (files.HasPdf()) pdfBytes = LoadedMonthSheetsPdf(MonthSheetsOf(run.RecordText, CliRunDescription(options)));
    }
    if (files.HasOutput() || files.HasPdf()) {
      files.Commit(bytes, pdfBytes);
    } else {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) throw FileError("標準出力に書き込めません。");
    }
    return 0;
  } catch (const InputError& error) {
    err << "nuvelo-cli: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    // A date or place that cannot be computed, a file that cannot be written, a text conversion the
    // system does not offer: the run failed.
    err << "nuvelo-cli: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace nuvelo
