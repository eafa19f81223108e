#include "window/file_actions.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <vector>

#include "drawing/month_sheet.h"
#include "drawing/month_sheets_pdf.h"
#include "files/atomic_file.h"
#include "form/file_names.h"
#include "output/export_file.h"
#include "output/month_sheets.h"
#include "ui_sun_moon.h"
#include "window/error_box.h"
#include "window/place_controller.h"
#include "window/run_controller.h"
#include "window/settings_store.h"

namespace nuvelo {

namespace {

// The items of "書出(&W)" beside the export file: what each runs and how it writes the run.
struct FileAction {
  QAction* Ui::TForm1::*Action;
  RunKind Kind;
  FileFormat Format;
  bool Printed = false;  // printed instead of written to a file
};

// clang-format off
constexpr FileAction kFileActions[] = {
    {&Ui::TForm1::ExportCsvDay,         RunKind::Day,   FileFormat::Csv},
    {&Ui::TForm1::ExportCsvMonth,       RunKind::Month, FileFormat::Csv},
    {&Ui::TForm1::ExportCsvYear,        RunKind::Year,  FileFormat::Csv},
    {&Ui::TForm1::ExportICalendarDay,   RunKind::Day,   FileFormat::ICalendar},
    {&Ui::TForm1::ExportICalendarMonth, RunKind::Month, FileFormat::ICalendar},
    {&Ui::TForm1::ExportICalendarYear,  RunKind::Year,  FileFormat::ICalendar},
    {&Ui::TForm1::ExportPdfMonth,       RunKind::Month, FileFormat::Pdf},
    {&Ui::TForm1::ExportPdfYear,        RunKind::Year,  FileFormat::Pdf},
    {&Ui::TForm1::PrintMonth,           RunKind::Month, FileFormat::Pdf, true},
    {&Ui::TForm1::PrintYear,            RunKind::Year,  FileFormat::Pdf, true},
};
// clang-format on

}  // namespace

FileActions::FileActions(Ui::TForm1& menus, RunController& runs, PlaceController& places, SettingsStore& settings,
                         const RunState& run, const WindowServices& services, const ErrorBox& errors, QWidget* window)
    : menus_(menus),
      runs_(runs),
      places_(places),
      settings_(settings),
      run_(run),
      services_(services),
      errors_(errors),
      window_(window) {
  for (const FileAction& item : kFileActions) {
    QObject::connect(menus_.*item.Action, &QAction::triggered, window_, [this, item] {
      errors_.Guard([&] {
        if (item.Printed) {
          Print(item.Kind);
        } else {
          Export(item.Kind, item.Format);
        }
      });
    });
  }
}

void FileActions::Export(RunKind kind, FileFormat format) {
  places_.FollowTypedPlace();
  const QString datePart = QString::fromStdString(ExportDatePart(run_.DateCodeText, kind));
  const std::optional<QString> chosen = ChooseExportFile(datePart, format);
  if (!chosen) {
    if (services_.Beep) services_.Beep();
    return;
  }
  // The target is checked before the run; it is replaced only once the whole run has its records, so
  // a run that fails leaves an existing file as it was.
  ExportFile file(QFile::encodeName(*chosen).toStdString());
  FileOptions options;
  options.ByteOrderMark = true;  // spreadsheet programs on the desktop read UTF-8 CSV by its mark
  options.Stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
  options.MakePdf = MonthSheetsPdf;
  options.IcsHolidays = menus_.ICalendarHolidays->isChecked();
  options.IcsEclipses = menus_.ICalendarEclipses->isChecked();
  RunOutput output;
  output.Kind = kind;
  if (NeedsDays(format, options)) {
    output.Days = runs_.RunKeepingDays(kind, UnreachedEventsOf(format));
  } else {
    // The almanac's events are the same at every place: the period of the date fields, without a run.
    runs_.ReadInputs();
  }
  const DayResult& result = runs_.Result();
  output.Date = {result.Year, result.Month, result.Day};
  output.Run = runs_.Description();
  file.Commit(FileBytes(format, output, options));
}

void FileActions::Print(RunKind kind) {
  places_.FollowTypedPlace();
  // The month sheet is laid out for A4 landscape.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("nuvelo ") + QString::fromStdString(ExportDatePart(run_.DateCodeText, kind)));
  if (!services_.ChoosePrinter || !services_.ChoosePrinter(window_, printer)) {
    if (services_.Beep) services_.Beep();
    return;
  }
  // Printing into a file goes through the export's writer, whatever output format the dialog chose
  // (a printer's own engine writes a PDF into a file too): the target is checked before the run (a
  // named pipe or a device is refused, never opened), and an existing file is replaced only by a whole
  // PDF, so a full disk keeps it and shows the failure.
  std::optional<ExportFile> file;
  if (!printer.outputFileName().isEmpty()) {
    file.emplace(QFile::encodeName(printer.outputFileName()).toStdString());
  }
  const std::vector<MonthSheet> sheets = MonthSheetsOf(runs_.RunKeepingDays(kind), runs_.Description());
  if (file) {
    file->Commit(MonthSheetsPdf(sheets));
  } else if (!PaintMonthSheets(printer, sheets)) {
    throw FileError("プリンターに印刷できません。");
  }
}

std::optional<QString> FileActions::ChooseExportFile(const QString& datePart, FileFormat format) {
  const auto text = [](std::string_view view) { return QString::fromUtf8(view.data(), std::ssize(view)); };
  const FileFormatInfo& texts = FileFormatOf(format);
  const QString suffix = text(texts.Extension);
  SaveDialogRequest request;
  request.Title = datePart + text(texts.DialogTitle);
  request.Directory = settings_.StartFolder();
  request.FileName = QString::fromStdString(places_.FileStem()) + datePart;
  request.NameFilters = {text(texts.DialogFilter), QStringLiteral("全てのファイル(*.*)")};
  request.DefaultSuffix = suffix;

  std::optional<QString> chosen = services_.ChooseFile(window_, request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  const QString name = QString::fromStdString(WithExtension(chosen->toStdString(), texts.Extension));
  if (name != *chosen) {
    // The dialog shows the completed name once more to confirm it.
    request.FileName = name;
    if (!services_.ChooseFile(window_, request)) return std::nullopt;
  }
  *settings_.DialogFolder() = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace nuvelo
