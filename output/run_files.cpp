#include "output/run_files.h"

#include "almanac/almanac_events.h"
#include "almanac/eclipse_list.h"
#include "core/errors.h"
#include "output/csv_file.h"
#include "output/day_record.h"
#include "output/export_file.h"
#include "output/icalendar_file.h"
#include "output/json_file.h"
#include "text/shift_jis.h"

namespace nuvelo {

namespace {

std::string ExportBytes(const RunOutput& output, const FileOptions& options) {
  std::string records;
  for (const DayResult& day : output.Days) AppendRecord(day, output.Run.Decimals, records);
  std::string text = ExportText(records);
  return options.Encoding == TextEncoding::ShiftJis ? ToShiftJis(text) : text;
}

// The eclipses of a run's period seen from `place`: those in progress there on the day of a day run, those
// whose greatest eclipse falls in the month or the year of the others.
std::vector<EclipseAtPlace> PeriodEclipses(RunKind kind, const CalendarDate& date, const EclipsePlace& place) {
  switch (kind) {
    case RunKind::Day: return EclipsesOnDate(date, place);
    case RunKind::Month: return EclipsesOfMonth(date.Year, date.Month, place);
    case RunKind::Year: return EclipsesAtPlace(date.Year, date.Year, place);
  }
  return {};
}

std::string CalendarBytes(const RunOutput& output, const FileOptions& options) {
  CalendarFileContent content;
  content.Events = AlmanacPeriodEvents(output.Kind, output.Date);
  if (!options.IcsHolidays) {
    std::erase_if(content.Events, [](const AlmanacEvent& event) { return event.Kind == AlmanacEventKind::Holiday; });
  }
  content.Run = output.Run;
  content.Stamp = options.Stamp;
  content.NamedAfterPlace = options.CalendarNamedAfterPlace;
  if (options.IcsSun) {
    for (const DayResult& day : output.Days) {
      content.SunDays.push_back(
          {{day.Year, day.Month, day.Day}, day.SunRise, day.SunRiseAzimuth, day.SunSet, day.SunSetAzimuth});
    }
  }
  if (options.IcsTwilight) {
    for (std::size_t i = 0; i < output.Days.size() && i < output.Details.size(); ++i) {
      const DayResult& day = output.Days[i];
      content.TwilightDays.push_back({{day.Year, day.Month, day.Day}, output.Details[i]});
    }
  }
  if (options.IcsEclipses)
    content.Eclipses = PeriodEclipses(output.Kind, output.Date, EclipsePlaceOf(output.Run.Place));
  return ICalendarText(content);
}

std::string PdfBytes(const RunOutput& output, const FileOptions& options) {
  if (output.Days.empty()) throw InputError("PDF に書く日がありません。");
  if (!options.MakePdf) throw InputError("PDF を作る手段がありません。");
  return options.MakePdf(MonthSheetsOf(output.Days, output.Run));
}

}  // namespace

bool NeedsDays(FileFormat format, const FileOptions& options) {
  return format != FileFormat::ICalendar || options.IcsSun || options.IcsTwilight;
}

UnreachedEvent UnreachedEventsOf(FileFormat format) {
  switch (format) {
    case FileFormat::Csv:
    case FileFormat::ICalendar:
    case FileFormat::Json: return UnreachedEvent::NoEvent;
    case FileFormat::Export:
    case FileFormat::Pdf: return UnreachedEvent::Fail;
  }
  return UnreachedEvent::Fail;
}

bool NeedsDetails(FileFormat format, const FileOptions& options) {
  switch (format) {
    case FileFormat::Json: return true;
    case FileFormat::Csv: return options.CsvDetails;
    case FileFormat::ICalendar: return options.IcsTwilight;
    case FileFormat::Export:
    case FileFormat::Pdf: return false;
  }
  return false;
}

std::string FileBytes(FileFormat format, const RunOutput& output, const FileOptions& options) {
  switch (format) {
    case FileFormat::Export: return ExportBytes(output, options);
    case FileFormat::Csv:
      return CsvText(output.Days, output.Run, options.ByteOrderMark,
                     options.CsvDetails ? output.Details : std::vector<DayDetails>{});
    case FileFormat::ICalendar: return CalendarBytes(output, options);
    case FileFormat::Json: return JsonText(output.Days, output.Run, output.Details);
    case FileFormat::Pdf: return PdfBytes(output, options);
  }
  throw InputError("知らない書式です。");
}

}  // namespace nuvelo
