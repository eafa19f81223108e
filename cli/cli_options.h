#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nuvelo {

enum class RunKind { Day, Month, Year };
enum class TextEncoding { ShiftJis, Utf8 };

// What the command line asks for.
struct CliOptions {
  bool Help = false;
  int Station = 0;
  // Texts typed for the place fields; each replaces the station's text when given.
  std::optional<std::string> Longitude;
  std::optional<std::string> Latitude;
  std::optional<std::string> Elevation;
  RunKind Kind = RunKind::Day;
  int Year = 0;
  int Month = 1;
  int Day = 1;
  double MoonAgeHour = 12.0;
  bool Decimals = false;
  TextEncoding Encoding = TextEncoding::ShiftJis;
  std::optional<std::string> OutputFile;
};

// Reads the arguments after the program name. Throws InputError with one line saying what is wrong:
// an unknown option, a missing value, a date outside 2000-2100 or not a calendar date, a station
// outside 0-50, an hour other than 0, 6, 12 or 18.
CliOptions ParseCliOptions(std::span<const std::string_view> arguments);

// The usage text printed by --help.
std::string_view CliUsage();

}  // namespace nuvelo
