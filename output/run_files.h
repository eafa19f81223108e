#pragma once

#include <functional>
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
  bool CsvDetails = false;                         // Csv: the day's details' columns after the others
  std::string Stamp;                               // ICalendar: DTSTAMP, "YYYYMMDDTHHMMSSZ" in UTC
  // Pdf: the month sheets as PDF bytes. The window passes the drawing library's MonthSheetsPdf;
  // nuvelo-cli one that loads the drawing code only when a PDF is asked for.
  std::function<std::string(const std::vector<MonthSheet>&)> MakePdf;
};

// Whether the file needs the dates computed: every format but a calendar file without the sun's events,
// which holds only the almanac's events of the period.
bool NeedsDays(FileFormat format, const FileOptions& options);

// How the run of a file in `format` meets a date where the sun or the moon never reaches an event's
// altitude (a polar day or night): CSV, iCalendar and JSON, which show a missing event as empty or null,
// take -1 for it and go on (NoEvent); the export file and the month sheets fail there, as designed.
UnreachedEvent UnreachedEventsOf(FileFormat format);

// Whether the file shows the day's details (RunOutput::Details): JSON always, CSV with CsvDetails, a
// calendar file with IcsTwilight. The export file, the month sheets and the other files never do, so
// their runs compute only the designed days.
bool NeedsDetails(FileFormat format, const FileOptions& options);

// The bytes of the run's file in `format`. The window and nuvelo-cli both write their files through here.
// Throws InputError for a PDF of no dates or without a way to make it, and what the format's builder
// throws (the month calendar's CalculationError for the sheets' place, FileError for a PDF that cannot be
// made, a conversion error for Shift-JIS).
std::string FileBytes(FileFormat format, const RunOutput& output, const FileOptions& options);

}  // namespace nuvelo
