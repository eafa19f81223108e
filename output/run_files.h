#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/day_details.h"
#include "almanac/period_runs.h"
#include "almanac/run_description.h"
#include "core/day_result.h"
#include "core/time_base.h"
#include "output/month_sheets.h"

namespace nuvelo {

// The kinds of file a run is written as.
enum class FileFormat {
  Export,     // the export file: the header line and the records (Shift-JIS, or UTF-8 when asked)
  Csv,        // the run's rows for spreadsheets
  ICalendar,  // the almanac's events of the period, and each date's sunrise and sunset when asked
  Json,       // one object per date, for scripts
  Pdf,        // the month sheets
};

enum class TextEncoding { ShiftJis, Utf8 };

// A run's results, as every file of it is made from: what it covered, where and how, and the computed
// dates in calendar order (fewer than the period holds when the run failed part-way).
struct RunOutput {
  RunKind Kind = RunKind::Day;
  CalendarDate Date;  // a date of the period: the day, or any date of the month or the year
  RunDescription Run;
  std::vector<DayResult> Days;
  // The day's details of each of Days, in the same order, where the file needs them (NeedsDetails);
  // otherwise empty, and the run does not compute them.
  std::vector<DayDetails> Details;
};

// The choices a file of a run may take; each applies to its own format only.
struct FileOptions {
  TextEncoding Encoding = TextEncoding::ShiftJis;  // Export
  bool ByteOrderMark = false;                      // Csv: the UTF-8 byte-order mark first
  bool IcsSun = false;                             // ICalendar: each date's sunrise and sunset too
  bool CalendarNamedAfterPlace = false;            // ICalendar: the run's place names the calendar
  bool IcsHolidays = false;                        // ICalendar: the national holidays too
  bool IcsTwilight = false;                        // ICalendar: golden and blue hours and dark hours too
  bool IcsEclipses = false;                        // ICalendar: the eclipses the run's place sees too
  bool IcsRekichu = false;                         // ICalendar: each date's 暦注 as an all-day event too
  bool IcsSky = false;       // ICalendar: the planets' phenomena, close approaches and meteor showers too
  bool CsvDetails = false;   // Csv: the day's details' columns after the others
  bool JsonPlanets = false;  // Json of a one-day run: the seven planets of the date at the place too
  std::string Stamp;         // ICalendar: DTSTAMP, "YYYYMMDDTHHMMSSZ" in UTC
  // Pdf: the month sheets as PDF bytes. The window passes the drawing library's MonthSheetsPdf;
  // nuvelo-cli one that loads the drawing code only when a PDF is asked for.
  std::function<std::string(const std::vector<MonthSheet>&)> MakePdf;
};

// What the programs know of a format: its names, what a run of it computes and what it refuses, and its
// writer. nuvelo-cli's --format, its checks and --help, the batch's file names and the window's save
// dialogs read it; a new format is a row of FileFormats and its writer.
struct FileFormatInfo {
  FileFormat Format;
  std::string_view Name;          // as messages name it: "書出ファイル", "CSV"
  std::string_view CliName = {};  // the value of --format; empty for the PDF, which --pdf FILE writes
  std::string_view Extension;     // of its files, without the dot
  std::string_view Help = {};     // what --help says of it after its --format value
  std::string_view DialogTitle;   // the save dialog's title after the date part
  std::string_view DialogFilter;  // the save dialog's filter of the format, before "全てのファイル(*.*)"
  bool ShiftJis = false;          // may be written in Shift-JIS (--encoding); otherwise it is UTF-8
  bool PlaceName = false;         // shows the run's place name (--name)
  bool Batch = false;             // --batch writes it
  bool BesidePdf = false;         // -o writes it beside the month sheets of --pdf
  // Why the file takes no moon-age hour, or no decimals: the start of a sentence, ending in "、", that
  // refuses the option; empty where the file takes it.
  std::string_view HourRefusal = {};
  std::string_view DecimalsRefusal = {};
  // How its run meets a date where the sun or the moon never reaches an event's altitude (a polar day
  // or night): CSV, iCalendar and JSON, which show a missing event as empty or null, take -1 for it and
  // go on (NoEvent); the export file and the month sheets fail there, as designed.
  UnreachedEvent Unreached = UnreachedEvent::Fail;
  // Whether the file needs the dates computed (all but a calendar file without the sun's events, which
  // holds only the almanac's events of the period), and the day's details (RunOutput::Details: JSON
  // always, CSV with CsvDetails, a calendar file with IcsTwilight).
  bool (*NeedsDays)(const FileOptions& options) = nullptr;
  bool (*NeedsDetails)(const FileOptions& options) = nullptr;
  // The file's bytes. Throws what the format's builder throws.
  std::string (*Bytes)(const RunOutput& output, const FileOptions& options) = nullptr;
};

// Every format, in the order of FileFormat.
extern const std::span<const FileFormatInfo> FileFormats;

const FileFormatInfo& FileFormatOf(FileFormat format);

// The format whose --format value is `cliName`, or null.
const FileFormatInfo* FileFormatNamed(std::string_view cliName);

// FileFormatOf(format).NeedsDays of `options`.
bool NeedsDays(FileFormat format, const FileOptions& options);

// FileFormatOf(format).Unreached.
UnreachedEvent UnreachedEventsOf(FileFormat format);

// FileFormatOf(format).NeedsDetails of `options`. The export file, the month sheets and the other files
// without details compute only the designed days.
bool NeedsDetails(FileFormat format, const FileOptions& options);

// The bytes of the run's file in `format`. The window and nuvelo-cli both write their files through here.
// Throws InputError for a PDF of no dates or without a way to make it, and what the format's builder
// throws (the month calendar's CalculationError for the sheets' place, FileError for a PDF that cannot be
// made, a conversion error for Shift-JIS).
std::string FileBytes(FileFormat format, const RunOutput& output, const FileOptions& options);

}  // namespace nuvelo
