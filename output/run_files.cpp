#include "output/run_files.h"

#include "almanac/almanac_events.h"
#include "almanac/eclipse_list.h"
#include "almanac/rekichu_year.h"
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
  content.Events = options.IcsSky ? AlmanacPeriodEventsWithSky(output.Kind, output.Date)
                                  : AlmanacPeriodEvents(output.Kind, output.Date);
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
  // The 暦注 are the same everywhere: they come from the period's dates, not the computed days.
  if (options.IcsRekichu) content.Rekichu = PeriodRekichu(output.Kind, output.Date);
  if (options.IcsEclipses)
    content.Eclipses = PeriodEclipses(output.Kind, output.Date, EclipsePlaceOf(output.Run.Place));
  return ICalendarText(content);
}

std::string PdfBytes(const RunOutput& output, const FileOptions& options) {
  if (output.Days.empty()) throw InputError("PDF に書く日がありません。");
  if (!options.MakePdf) throw InputError("PDF を作る手段がありません。");
  return options.MakePdf(MonthSheetsOf(output.Days, output.Run));
}

std::string CsvBytes(const RunOutput& output, const FileOptions& options) {
  return CsvText(output.Days, output.Run, options.ByteOrderMark,
                 options.CsvDetails ? output.Details : std::vector<DayDetails>{});
}

std::string JsonBytes(const RunOutput& output, const FileOptions& options) {
  return JsonText(output.Days, output.Run, output.Details, options.JsonPlanets && output.Kind == RunKind::Day);
}

bool Always(const FileOptions&) { return true; }
bool Never(const FileOptions&) { return false; }

bool CsvDetailsAsked(const FileOptions& options) { return options.CsvDetails; }
bool CalendarSunAsked(const FileOptions& options) { return options.IcsSun || options.IcsTwilight; }
bool CalendarTwilightAsked(const FileOptions& options) { return options.IcsTwilight; }

// clang-format off
constexpr FileFormatInfo kFileFormats[] = {
  {.Format = FileFormat::Export, .Name = "書出ファイル", .CliName = "export", .Extension = "txt",
   .Help = "既定。書出ファイル",
   .DialogTitle = "：テキスト保存(デフォルト拡張子：txt)", .DialogFilter = "テキスト・ファイル(*.txt)",
   .ShiftJis = true, .Batch = true, .BesidePdf = true,
   .Unreached = UnreachedEvent::Fail, .NeedsDays = Always, .NeedsDetails = Never, .Bytes = ExportBytes},
  {.Format = FileFormat::Csv, .Name = "CSV", .CliName = "csv", .Extension = "csv",
   .Help = "表計算用の CSV。UTF-8、RFC 4180",
   .DialogTitle = "：CSV 保存(デフォルト拡張子：csv)", .DialogFilter = "CSV ファイル(*.csv)",
   .PlaceName = true, .Batch = true, .BesidePdf = true,
   .Unreached = UnreachedEvent::NoEvent, .NeedsDays = Always, .NeedsDetails = CsvDetailsAsked, .Bytes = CsvBytes},
  {.Format = FileFormat::ICalendar, .Name = "iCalendar", .CliName = "ics", .Extension = "ics",
   .Help = "iCalendar。UTF-8。期間の朔・上弦・望・下弦、24節気、雑節。観測地を\n指定するとその名前を暦の名前にする",
   .DialogTitle = "：iCalendar 保存(デフォルト拡張子：ics)", .DialogFilter = "iCalendar ファイル(*.ics)",
   .PlaceName = true,
   .HourRefusal = "iCalendar ファイルは月齢・小数点以下表示によらないため、",
   .DecimalsRefusal = "iCalendar ファイルは月齢・小数点以下表示によらないため、",
   .Unreached = UnreachedEvent::NoEvent, .NeedsDays = CalendarSunAsked, .NeedsDetails = CalendarTwilightAsked,
   .Bytes = CalendarBytes},
  {.Format = FileFormat::Json, .Name = "JSON", .CliName = "json", .Extension = "json",
   .Help = "スクリプト用。UTF-8。日ごとのオブジェクトの配列。時刻は \"HH:MM:SS\"、\n角度は度の数値、ない事象は null。"
            "calendar.rekichu はその日の暦注: choku（十二直）、\nshuku（二十八宿）、kyusei（その日の日家九星）、"
            "sennichi（選日の配列）",
   .DialogTitle = "：JSON 保存(デフォルト拡張子：json)", .DialogFilter = "JSON ファイル(*.json)",
   .PlaceName = true, .Batch = true, .BesidePdf = true,
   .DecimalsRefusal = "JSON の時刻はいつも秒まで、角度は値のままなので、",
   .Unreached = UnreachedEvent::NoEvent, .NeedsDays = Always, .NeedsDetails = Always, .Bytes = JsonBytes},
  {.Format = FileFormat::Pdf, .Name = "PDF", .Extension = "pdf",
   .DialogTitle = "：PDF 保存(デフォルト拡張子：pdf)", .DialogFilter = "PDF ファイル(*.pdf)",
   .PlaceName = true,
   .Unreached = UnreachedEvent::Fail, .NeedsDays = Always, .NeedsDetails = Never, .Bytes = PdfBytes},
};
// clang-format on
static_assert(
    [] {
      for (std::size_t i = 0; i < std::size(kFileFormats); ++i) {
        if (kFileFormats[i].Format != static_cast<FileFormat>(i)) return false;
      }
      return true;
    }(),
    "FileFormats holds every format once, in the order of FileFormat");

}  // namespace

constinit const std::span<const FileFormatInfo> FileFormats = kFileFormats;

const FileFormatInfo& FileFormatOf(FileFormat format) { return kFileFormats[static_cast<std::size_t>(format)]; }

const FileFormatInfo* FileFormatNamed(std::string_view cliName) {
  for (const FileFormatInfo& info : FileFormats) {
    if (!info.CliName.empty() && info.CliName == cliName) return &info;
  }
  return nullptr;
}

bool NeedsDays(FileFormat format, const FileOptions& options) { return FileFormatOf(format).NeedsDays(options); }

UnreachedEvent UnreachedEventsOf(FileFormat format) { return FileFormatOf(format).Unreached; }

bool NeedsDetails(FileFormat format, const FileOptions& options) { return FileFormatOf(format).NeedsDetails(options); }

std::string FileBytes(FileFormat format, const RunOutput& output, const FileOptions& options) {
  return FileFormatOf(format).Bytes(output, options);
}

}  // namespace nuvelo
