#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace nuvelo {

// The commands a command line gives: a run of dates with its file (the default), or one of the commands
// its option names. Each option says with which of them it may be given.
enum CliCommand : unsigned {
  kRunCommand = 1u << 0,
  kBatchCommand = 1u << 1,
  kAlmanacCommand = 1u << 2,
  kEclipsesCommand = 1u << 3,
  kStationListCommand = 1u << 4,
  kFindCommand = 1u << 5,
  kAlignCommand = 1u << 6,
  kEveryCommand = kRunCommand | kBatchCommand | kAlmanacCommand | kEclipsesCommand | kStationListCommand |
                  kFindCommand | kAlignCommand,
};

// What an option is about. The lists (--almanac, --eclipses, --list-stations, --find) refuse, in their own
// words, the inputs of a run they do not use.
enum class OptionGroup {
  Command,  // chooses what the command line does
  Input,    // the place, the dates or the calculation of a run
  File,     // a choice of the run's file
  Target,   // where a file goes
};

// How an option takes its value: none (a switch, "--bom"), or the next argument or the text after "=".
// A period is --day, --month, --year or --years, of which only one may be given.
enum class OptionValue { None, Text, Period };

// The options read so far, and whether a period was among them.
struct OptionReading {
  CliOptions& Options;
  bool HavePeriod = false;
};

// One option of nuvelo-cli: how it is spelt and read, with which commands and formats it may be given,
// and its entry in --help. ParseCliOptions, its checks of the combinations, and --help read the table;
// the install test checks that each option --help names has its entry in the manual page.
struct CliOption {
  std::string_view Name;   // "--station"; the short form where the option has one ("-o"), as messages name it
  std::string_view Alias;  // the other spelling ("--output"), or empty
  std::string_view Value;  // the value as --help shows it ("N|地名"); empty for a switch
  OptionValue Kind;
  OptionGroup Group;
  unsigned Commands;  // CliCommand flags: the commands that take it
  // The format whose own option it is (--bom: CSV), or none.
  std::optional<FileFormat> Format;
  // A switch sets this flag; an option with a value is read by Read (`option` as it was typed), which
  // throws InputError for a value it cannot take.
  bool CliOptions::*Switch;
  void (*Read)(OptionReading& reading, std::string_view option, std::string_view value);
  // Its lines in --help, separated by "\n"; MakeHelp, where given, makes them from other tables.
  std::string_view Help;
  std::string (*MakeHelp)() = nullptr;
};

// Every option, in the order --help lists them.
std::span<const CliOption> CliOptionTable();

// The option spelt `name` (its name or its alias), or null.
const CliOption* FindCliOption(std::string_view name);

// Whether `argument` is an option rather than a value: "--" followed by a name, or a short option. A
// negative number such as "-5" is a value.
bool LooksLikeOption(std::string_view argument);

// The texts of `items` joined by `separator`.
template <typename Items, typename Text>
std::string JoinedTexts(const Items& items, std::string_view separator, Text text) {
  std::string joined;
  for (const auto& item : items) {
    const std::string piece(text(item));
    if (piece.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += piece;
  }
  return joined;
}

}  // namespace nuvelo
