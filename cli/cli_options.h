#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/period_runs.h"
#include "almanac/run_description.h"
#include "output/run_files.h"
#include "planner/body_seen.h"

namespace nuvelo {

// A municipality chosen by name on the command line (--place, an item of --places): its office's world
// geodetic position as the place fields give it (MunicipalityPlaceTexts), its name, the name in file
// names and messages, and what the JSON file says of it.
struct CliTown {
  std::string Longitude;
  std::string Latitude;
  std::string Name;   // as a sentence writes it: "松本市", "札幌市中央区"
  std::string Label;  // as a list of places shows it: "松本市（長野県）"
  RunMunicipality Municipality;
};

// What the command line asks for.
struct CliOptions {
  bool Help = false;
  bool Version = false;       // --version: print the version and stop
  bool ListStations = false;  // --list-stations: print the built-in places and stop
  bool Almanac = false;       // --almanac: list the month's or the year's phases, solar terms and seasonal days
  bool Rekichu = false;       // --rekichu: the almanac's list also gives each date's 暦注
  bool Eclipses = false;      // --eclipses: list the eclipses of --year or --years and how the place sees them
  // --align: list the instants when the sun or the moon passes over a target, and stop.
  bool Align = false;
  std::optional<std::string> TargetName;       // --target: a built-in target, or the typed one's name
  std::optional<std::string> TargetLongitude;  // --target-lon, --target-lat, --target-height: a typed target
  std::optional<std::string> TargetLatitude;
  std::optional<std::string> TargetHeight;
  std::optional<SkyBody> Body;  // --body
  int Station = 0;
  bool PlaceGiven = false;  // --station, --lon, --place or --name chose the place (rather than the default 東京)
  // --place: the municipality's name or reading as typed; ChooseCliTowns puts its office's position in
  // Longitude and Latitude, its name in PlaceName where --name is not given, and it in Municipality.
  std::optional<std::string> PlaceQuery;
  // --find: list the municipalities this names, and stop.
  std::optional<std::string> FindQuery;
  // The municipality the place is (--place) or lies nearest (for a JSON file), as the files name it.
  std::optional<RunMunicipality> Municipality;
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
  bool EncodingGiven = false;  // --encoding was on the command line
  std::optional<std::string> OutputFile;
  FileFormat Format = FileFormat::Export;  // Pdf is not a --format: --pdf FILE writes it beside the run's file
  bool FormatGiven = false;                // --format was on the command line
  bool ByteOrderMark = false;              // --bom: the CSV file begins with the UTF-8 byte-order mark
  bool IcsSun = false;                     // --ics-sun: the calendar file also holds each date's sunrise and sunset
  bool IcsHolidays = false;                // --ics-holidays: the calendar file also holds the national holidays
  bool IcsTwilight = false;                // --ics-twilight: the calendar file also holds golden/blue and dark hours
  bool IcsEclipses = false;                // --ics-eclipses: the calendar file also holds the eclipses the place sees
  bool IcsRekichu = false;                 // --ics-rekichu: the calendar file also holds each date's 暦注
  bool CsvExtra = false;                   // --extra: the CSV file also holds the day's details' columns
  // --name: the place's name in the CSV, calendar and PDF files and in the batch's file names.
  std::optional<std::string> PlaceName;
  // --pdf: the run's month sheets as a PDF file (a month or a year run).
  std::optional<std::string> PdfFile;

  // --batch: one export file per place and year in OutFolder, computed by Jobs worker threads.
  bool Batch = false;
  std::vector<int> Stations;              // --stations, in the order given, each once; empty for a typed place
  std::vector<std::string> PlaceQueries;  // --places: the municipalities' names as typed, in order
  std::vector<CliTown> Towns;             // the municipalities of --places once chosen (ChooseCliTowns), each once
  int FirstYear = 0;                      // --year, or --years FIRST-LAST
  int LastYear = 0;
  std::string OutFolder;  // --out-dir
  int Jobs = 0;           // -j: worker threads; 0 for the number of processor cores
};

// Reads the arguments after the program name; --station and --stations take a built-in place's number
// or its name (StationRowNamed). Throws InputError with one line saying what is wrong:
// an unknown option, an option given twice, an option without its value (named by the option, also
// when the next argument is another option), a date outside 2000-2100 or not a calendar date, a
// station outside 0-50 or a name of no place (with the names close to it), an hour other than 0, 6, 12
// or 18, an unknown encoding or format; an option the chosen output would ignore (--name with the
// export file alone; --list-stations with a date, place, hour or decimals; --encoding with --eclipses'
// JSON; --format, --encoding, --bom or --extra with --pdf but no -o; for iCalendar without the place's
// own events --elev, and --lon or --lat without --name); --almanac
// with --day, without --month or --year, or with an option the list does not use (place, hour,
// decimals); --rekichu without --almanac; an option the chosen format does not use (--encoding for CSV and iCalendar,
// which are UTF-8; --bom other than for CSV; --ics-sun, --ics-holidays, --ics-twilight, --ics-eclipses and
// --ics-rekichu other than for iCalendar; for iCalendar --hour and
// --decimals, and the place without --ics-sun); --pdf other than with a month or year run giving
// records (not with --day, --format ics, --almanac or --list-stations); --batch without its place, years or folder, or
// with an option of a single run (--day, --month, --station, --place, -o, --pdf), and the batch's options
// without --batch; --place with --station, --lon or --lat; --places with --stations, a typed place or
// --name; --find with another command or any option but --encoding and -o; --align without --body, a
// target or its period (--year, --years or --month), with --day, with a --format other than json or ics,
// or with an option the list does not use. The options are one table
// (cli/option_table.h): how each is read, with which commands and formats it may be given, and its lines in --help; the
// formats' own rules are FileFormats'.
CliOptions ParseCliOptions(std::span<const std::string_view> arguments);

// The usage text printed by --help: the options' entries come from the option table, the formats' from
// FileFormats.
std::string_view CliUsage();

// The line printed by --version.
std::string CliVersion();

}  // namespace nuvelo
