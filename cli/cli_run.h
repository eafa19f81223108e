#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/period_runs.h"
#include "almanac/rekichu_year.h"
#include "almanac/run_description.h"
#include "cli/cli_options.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "output/run_files.h"

namespace nuvelo {

// The run of the command line: the place texts of the station with the typed values in their place,
// read like the window's fields, then the day, month or year run with its records. A date where the
// sun or the moon never reaches an event's altitude ends the run of an export file, and gives -1 for
// that event in the run of a CSV, iCalendar or JSON file (UnreachedEventsOf).
// Throws InputError for a place text that is not a number or cannot be right (ReadInputs), and
// CalculationError (naming the date) where the sun or the moon cannot be computed.
void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run);

// The same run with another output step in place of OutputDay.
void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run, const DayOutput& output);

// The place fields of the run: the station's texts, each replaced by the typed value where one is given.
PlaceTexts CliPlaceTexts(const CliOptions& options);

// Where and how the run is made, for the CSV, calendar and PDF files. The place's name is --name when
// given, otherwise the station's name, or no name for a place typed with --lon and --lat (the station
// chosen beside it did not name those coordinates); the place fields without their padding blanks, as
// the window gives them, so that the calendar's UIDs of a place are the same from both.
RunDescription CliRunDescription(const CliOptions& options);

// `instant` in UTC as a calendar file's DTSTAMP: "YYYYMMDDTHHMMSSZ".
std::string UtcStamp(std::time_t instant);

// What the files of the command line are made from: the period, the place and options, and the dates
// computed as RunForCli computes them (none for a calendar file without the sun's events, which needs
// no run). Throws as RunForCli.
RunOutput CliRunOutput(const CliOptions& options, CalcState& state, DayResult& result, RunState& run);

// The choices of the options for the files, a calendar file made at `stamp`; a PDF is made by
// `makePdf`.
FileOptions CliFileOptions(const CliOptions& options, std::string_view stamp,
                           std::function<std::string(const std::vector<MonthSheet>&)> makePdf = {});

// The bytes of the file the options ask for (the export file, CSV, iCalendar or JSON): the run of
// CliRunOutput written by FileBytes. Throws as RunForCli.
std::string RunFileBytes(const CliOptions& options, CalcState& state, DayResult& result, RunState& run,
                         std::string_view stamp);

// The bytes the command line writes for the records of `run`: the export file, in Shift-JIS or UTF-8.
std::string CliOutputBytes(const RunState& run, TextEncoding encoding);

// A UTF-8 text made for a file, as a terminal shows it: every CR LF and every bare CR a line end (LF),
// in the terminal's character set `codeset` (as nl_langinfo(CODESET) names it): Shift-JIS for a
// Shift-JIS or code page 932 terminal, UTF-8 for every other.
std::string TerminalText(std::string_view text, std::string_view codeset);

// The text of --almanac: one line per event, ended by LF: "2024/04/09 03:21 朔" for an event with a
// time, "2024/02/03 節分" for a day without one; with `rekichu` (--rekichu) each of its dates also has
// its 暦注 first on the date: "2024/05/30 暦注 十二直 …" (RekichuListText). UTF-8.
std::string AlmanacText(const std::vector<AlmanacEvent>& events, std::span<const DatedRekichu> rekichu = {});

// The listing of --list-stations: one line per built-in place, its number, its name as the place
// selector shows it, and the world geodetic longitude, latitude and elevation its selection puts in the
// place fields. UTF-8.
std::string StationListText();

// Whether the run goes to standard output as the table for a person (RunTableText) rather than as the
// export file's records: standard output is a terminal (`outputIsTerminal`), the run writes no file
// (-o, --pdf), it is a day, month or year run (no batch, almanac, eclipse list or list of places), and
// no --format was given (--format export gives the records there too).
bool ShowsRunTable(const CliOptions& options, bool outputIsTerminal);

// The whole command: parses `arguments`, chooses the municipalities it names (ApplyMunicipalities),
// runs, writes to `out` or to the -o file (whole or not at all), and with --pdf the run's month sheets
// to that file (then `out` gets nothing); or runs a batch (RunBatch), or lists municipalities (--find). Bad input and
// failures get one line on `err` and a non-zero result: 2 for the command line, 1 for a run or a file that fails.
// `errIsTerminal` says that `err` shows on a terminal, where a batch keeps a line of progress. `outTerminalCodeset`,
// when given, says that `out` is a terminal with that character set: a run then shows its table (ShowsRunTable), and
// the export file, --almanac, --list-stations and --find are written as TerminalText; files and pipes get the
// exact bytes.
int CliMain(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
            bool errIsTerminal = false, std::optional<std::string> outTerminalCodeset = std::nullopt);

}  // namespace nuvelo
