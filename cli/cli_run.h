#pragma once

#include <ctime>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/period_runs.h"
#include "almanac/run_description.h"
#include "cli/cli_options.h"
#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// The run of the command line: the place texts of the station with the typed values in their place,
// read like the window's fields, then the day, month or year run with its records.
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

// The bytes of the file the options ask for: the export file (CliOutputBytes), the CSV file (CsvText)
// or the calendar file (ICalendarText, made at `stamp`, with each date's sunrise and sunset when
// IcsSun is set). Runs the period as RunForCli does, except for a calendar file without the sun's
// events, which needs no run. Throws as RunForCli.
std::string RunFileBytes(const CliOptions& options, CalcState& state, DayResult& result, RunState& run,
                         std::string_view stamp);

// The bytes the command line writes for the records of `run`: the export file, in Shift-JIS or UTF-8.
std::string CliOutputBytes(const RunState& run, TextEncoding encoding);

// The text of --almanac: one line per event, ended by LF: "2024/04/09 03:21 朔" for an event with a
// time, "2024/02/03 節分" for a day without one. UTF-8.
std::string AlmanacText(const std::vector<AlmanacEvent>& events);

// The listing of --list-stations: one line per built-in place, its number, its name as the place
// selector shows it, and the world geodetic longitude, latitude and elevation its selection puts in the
// place fields. UTF-8.
std::string StationListText();

// The whole command: parses `arguments`, runs, writes to `out` or to the -o file (whole or not at
// all), and with --pdf the run's month sheets to that file (then `out` gets nothing); or runs a batch
// (RunBatch). Bad input and failures get one line on `err` and a non-zero
// result: 2 for the command line, 1 for a run or a file that fails. `errIsTerminal` says that `err`
// shows on a terminal, where a batch keeps a line of progress.
int CliMain(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
            bool errIsTerminal = false);

}  // namespace nuvelo
