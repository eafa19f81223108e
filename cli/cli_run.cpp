#include "cli/cli_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <optional>

#include "almanac/inputs.h"
#include "almanac/places.h"
#include "cli/cli_align.h"
#include "cli/cli_batch.h"
#include "cli/cli_outputs.h"
#include "cli/cli_towns.h"
#include "cli/pdf_module.h"
#include "core/errors.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "output/eclipse_file.h"
#include "output/export_file.h"
#include "output/icalendar_file.h"
#include "output/json_file.h"
#include "output/month_sheets.h"
#include "output/rekichu_text.h"
#include "output/run_table.h"
#include "text/shift_jis.h"
#include "text/trim.h"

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

namespace {

// The place of --eclipses: the station's or the typed world geodetic longitude, latitude and elevation.
EclipsePlace CliEclipsePlace(const CliOptions& options) { return EclipsePlaceOf(CliPlaceTexts(options)); }

}  // namespace

RunDescription CliRunDescription(const CliOptions& options) {
  RunDescription description;
  if (options.PlaceName) {
    description.PlaceName = *options.PlaceName;
  } else if (!options.Longitude) {
    description.PlaceName = StationTable()[static_cast<std::size_t>(options.Station)].Name;
  }
  description.Place = CliPlaceTexts(options);
  for (std::string* text : {&description.Place.Longitude, &description.Place.Latitude, &description.Place.Elevation}) {
    *text = std::string(Trim(*text));
  }
  description.MoonAgeHour = options.MoonAgeHour;
  description.Decimals = options.Decimals;
  description.Municipality = options.Municipality;
  return description;
}

void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run, const DayOutput& output) {
  ReadInputs(CliPlaceTexts(options), DateTextsOf(options), state, result, run.DateCodeText);
  run.DecimalsMode = options.Decimals;
  run.MoonAgeHour = options.MoonAgeHour;
  run.Unreached = UnreachedEventsOf(options.Format);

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

RunOutput CliRunOutput(const CliOptions& options, CalcState& state, DayResult& result, RunState& run) {
  RunOutput output;
  output.Kind = options.Kind;
  output.Date = {options.Year, options.Month, options.Day};
  output.Run = CliRunDescription(options);
  const FileOptions fileOptions = CliFileOptions(options, {});
  if (NeedsDays(options.Format, fileOptions) || options.PdfFile) {
    const bool details = NeedsDetails(options.Format, fileOptions);
    RunForCli(options, state, result, run, [&](const DayResult& day, RunState& runState) {
      OutputDay(day, runState);
      output.Days.push_back(day);
      // On a copy of the state, which the run goes on from unchanged.
      if (details) {
        CalcState place = state;
        output.Details.push_back(ComputeDayDetails(place, day, options.MoonAgeHour));
      }
    });
  }
  return output;
}

FileOptions CliFileOptions(const CliOptions& options, std::string_view stamp,
                           std::function<std::string(const std::vector<MonthSheet>&)> makePdf) {
  FileOptions file;
  file.Encoding = options.Encoding;
  file.ByteOrderMark = options.ByteOrderMark;
  file.IcsSun = options.IcsSun;
  file.IcsHolidays = options.IcsHolidays;
  file.IcsTwilight = options.IcsTwilight;
  file.IcsEclipses = options.IcsEclipses;
  file.IcsRekichu = options.IcsRekichu;
  file.CsvDetails = options.CsvExtra;
  file.CalendarNamedAfterPlace = options.PlaceGiven;
  file.Stamp = std::string(stamp);
  file.MakePdf = std::move(makePdf);
  return file;
}

std::string RunFileBytes(const CliOptions& options, CalcState& state, DayResult& result, RunState& run,
                         std::string_view stamp) {
  return FileBytes(options.Format, CliRunOutput(options, state, result, run), CliFileOptions(options, stamp));
}

std::string TerminalText(std::string_view text, std::string_view codeset) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  std::string name;
  for (char c : codeset) {
    if (c != '-' && c != '_') name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  const bool shiftJis = name == "SHIFTJIS" || name == "SJIS" || name == "CP932" || name == "WINDOWS31J";
  return shiftJis ? ToShiftJis(lines) : lines;
}

std::string StationListText() {
  const StationTableRows table = StationTable();
  std::string text = "番号  地名      東経（度）  北緯（度）  標高（m）\n";
  for (int row = 0; row < kStationCount; ++row) {
    const PlaceTexts place = StationPlaceTexts(table, row, CommandLinePlace{});
    const auto trimmed = [](const std::string& value) { return std::string(Trim(value)); };
    char line[160];
    std::snprintf(line, sizeof line, "%4d  %s  %-10s  %-10s  %s\n", row,
                  table[static_cast<std::size_t>(row)].Name.c_str(), trimmed(place.Longitude).c_str(),
                  trimmed(place.Latitude).c_str(), trimmed(place.Elevation).c_str());
    text += line;
  }
  return text;
}

std::string AlmanacText(const std::vector<AlmanacEvent>& events, std::span<const DatedRekichu> rekichu) {
  std::string text;
  text.reserve(events.size() * 32 + rekichu.size() * 96);
  const auto dateText = [](const CalendarDate& date) {
    char line[32];
    std::snprintf(line, sizeof line, "%04d/%02d/%02d ", date.Year, date.Month, date.Day);
    return std::string(line);
  };
  ForEachAlmanacLine(
      events, rekichu,
      [&](const AlmanacEvent& event) {
        text += dateText(event.Date);
        if (event.Minute >= 0) {
          char time[16];
          std::snprintf(time, sizeof time, "%02d:%02d ", event.Minute / 60, event.Minute % 60);
          text += time;
        }
        text += event.Name;
        text += '\n';
      },
      [&](const DatedRekichu& day) { text += dateText(day.Date) + RekichuListText(day.Rekichu) + '\n'; });
  return text;
}

std::string CliOutputBytes(const RunState& run, TextEncoding encoding) {
  std::string text = ExportText(run.RecordText);
  return encoding == TextEncoding::ShiftJis ? ToShiftJis(text) : text;
}

bool ShowsRunTable(const CliOptions& options, bool outputIsTerminal) {
  return outputIsTerminal && !options.OutputFile && !options.PdfFile && !options.Batch && !options.Almanac &&
         !options.Eclipses && !options.ListStations && !options.Align && !options.FormatGiven &&
         options.Format == FileFormat::Export;
}

namespace {

// A UTF-8 text for standard output: in the terminal's character set with its line ends when `terminal`
// names one, otherwise as the file's bytes, Shift-JIS when `shiftJis`.
std::string OutputText(const std::string& text, bool shiftJis, const std::optional<std::string>& terminal) {
  if (terminal) return TerminalText(text, *terminal);
  return shiftJis ? ToShiftJis(text) : text;
}

// The bytes of a list: the built-in places, the municipalities found, the eclipses or the almanac's
// events.
std::string ListBytes(const CliOptions& options, const MunicipalityTable* municipalities,
                      const std::optional<std::string>& terminal) {
  const bool shiftJis = options.Encoding == TextEncoding::ShiftJis;
  if (options.FindQuery) {
    // A listing for the terminal, as the built-in places'.
    return OutputText(FindListText(*municipalities, *options.FindQuery), options.EncodingGiven && shiftJis, terminal);
  }
  if (options.ListStations) {
    // A listing for the terminal: UTF-8 unless Shift-JIS is asked for.
    return OutputText(StationListText(), options.EncodingGiven && shiftJis, terminal);
  }
  if (options.Eclipses) {
    const std::vector<EclipseAtPlace> eclipses =
        EclipsesAtPlace(options.FirstYear, options.LastYear, CliEclipsePlace(options));
    if (options.Format == FileFormat::Json) return EclipseJsonText(eclipses);
    return OutputText(EclipseListText(eclipses), shiftJis, terminal);
  }
  const std::vector<AlmanacEvent> events =
      options.Kind == RunKind::Year ? AlmanacYearEvents(options.Year) : AlmanacMonthEvents(options.Year, options.Month);
  // The 暦注 are daily notes: the list holds them only when asked for.
  const std::vector<DatedRekichu> rekichu =
      options.Rekichu ? PeriodRekichu(options.Kind, {options.Year, options.Month, 1}) : std::vector<DatedRekichu>{};
  if (options.Format == FileFormat::Json) return AlmanacJsonText(events, rekichu);
  return OutputText(AlmanacText(events, rekichu), shiftJis, terminal);
}

// The bytes of a run's file, and with --pdf those of its month sheets. On a terminal the run shows its
// table, or with --format export its records as text.
void RunBytes(const CliOptions& options, const std::optional<std::string>& terminal, std::string& bytes,
              std::string& pdfBytes) {
  CalcState state;
  DayResult result;
  RunState run;
  const RunOutput output = CliRunOutput(options, state, result, run);
  FileOptions fileOptions = CliFileOptions(options, UtcStamp(std::time(nullptr)), LoadedMonthSheetsPdf);
  if (terminal && ShowsRunTable(options, true)) {
    bytes = TerminalText(RunTableText(output.Days, options.Decimals), *terminal);
  } else if (terminal && options.Format == FileFormat::Export) {
    fileOptions.Encoding = TextEncoding::Utf8;
    bytes = TerminalText(FileBytes(options.Format, output, fileOptions), *terminal);
  } else {
    bytes = FileBytes(options.Format, output, fileOptions);
  }
  if (options.PdfFile) pdfBytes = FileBytes(FileFormat::Pdf, output, fileOptions);
}

}  // namespace

int CliMain(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err, bool errIsTerminal,
            std::optional<std::string> outTerminalCodeset) {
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

  // The municipality table, read only where the command line names a municipality or a JSON file
  // names the place's. A JSON file goes on without it, its place's municipality null.
  std::optional<MunicipalityTable> municipalities;
  if (UsesMunicipalities(options)) {
    try {
      municipalities = BuiltInMunicipalityTable();
      ApplyMunicipalities(options, *municipalities);
    } catch (const InputError& error) {
      err << "nuvelo-cli: " << error.what() << "\n";
      return 2;
    } catch (const FileError& error) {
      if (NeedsMunicipalities(options)) {
        err << "nuvelo-cli: 市区町村の表を読めません（" << error.what() << "）。\n";
        return 1;
      }
      municipalities.reset();
    }
  }
  if (options.Batch) return RunBatch(options, err, errIsTerminal, municipalities ? &*municipalities : nullptr);

  try {
    // A file that cannot be written, or two names of one file, is reported before anything is computed.
    CliOutputFiles files(options);

    // Standard output on a terminal shows texts, not file bytes: a run's table (or with --format export
    // its records), the almanac and the list of places go to it in the terminal's character set with
    // line ends.
    const std::optional<std::string> terminal = files.HasOutput() || files.HasPdf() ? std::nullopt : outTerminalCodeset;
    std::string bytes;
    std::string pdfBytes;
    if (options.Align) {
      bytes = AlignBytes(options, options.FormatGiven ? std::nullopt : terminal, UtcStamp(std::time(nullptr)));
    } else if (options.ListStations || options.Eclipses || options.Almanac || options.FindQuery) {
      bytes = ListBytes(options, municipalities ? &*municipalities : nullptr, terminal);
    } else {
      RunBytes(options, terminal, bytes, pdfBytes);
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
