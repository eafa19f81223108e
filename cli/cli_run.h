#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac_events.h"
#include "almanac/period_runs.h"
#include "cli/cli_options.h"
#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// The run of the command line: the place texts of the station with the typed values in their place,
// read like the window's fields, then the day, month or year run with its records.
// Throws InputError for a place text that is not a number or cannot be right (ReadInputs), and
// CalculationError (naming the date) where the sun or the moon cannot be computed.
void RunForCli(const CliOptions& options, CalcState& state, DayResult& result, RunState& run);

// The bytes the command line writes for the records of `run`: the export file, in Shift-JIS or UTF-8.
std::string CliOutputBytes(const RunState& run, TextEncoding encoding);

// The text of --almanac: one line per event, ended by LF: "2024/04/09 03:21 朔" for an event with a
// time, "2024/02/03 節分" for a day without one. UTF-8.
std::string AlmanacText(const std::vector<AlmanacEvent>& events);

// The listing of --list-stations: one line per built-in place, its number, its name as the place
// selector shows it, and the world geodetic longitude and latitude its selection puts in the place
// fields. UTF-8.
std::string StationListText();

// The whole command: parses `arguments`, runs, writes to `out` or to the -o file (whole or not at
// all). Bad input and failures get one line on `err` and a non-zero result: 2 for the command line,
// 1 for a run or a file that fails.
int CliMain(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace nuvelo
