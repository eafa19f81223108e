#pragma once

#include <QString>
#include <optional>

#include "almanac/period_runs.h"
#include "output/run_files.h"
#include "window/window_services.h"

class QWidget;

namespace Ui {
class TForm1;
}

namespace nuvelo {

class ErrorBox;
class PlaceController;
class RunController;
class SettingsStore;

// The files of "書出(&W)": the runs written to the export file ("指定日", "指定月", "指定年"), and, one
// row each of one table, as a CSV file, an iCalendar file, a PDF file of month sheets, or the month
// sheets printed. Each file is chosen in the save dialog (the print dialog for the printer) before the
// run, and appears whole or not at all once the run has every date.
class FileActions {
 public:
  // Connects the table's menu items. The parts must outlive this.
  FileActions(Ui::TForm1& menus, RunController& runs, PlaceController& places, SettingsStore& settings,
              const RunState& run, const WindowServices& services, const ErrorBox& errors, QWidget* window);

  // The run of `kind` written as `format` to a file chosen in the save dialog; a cancelled dialog beeps.
  void Export(RunKind kind, FileFormat format = FileFormat::Export);
  // The month sheets of the run of `kind` on the printer chosen in the print dialog, or into the file it
  // names.
  void Print(RunKind kind);

 private:
  // The file the save dialog chose for `format`, proposed as the place's stem and `datePart`; a name
  // without an extension gets the format's, which the dialog shows once more to confirm it.
  std::optional<QString> ChooseExportFile(const QString& datePart, FileFormat format);

  Ui::TForm1& menus_;
  RunController& runs_;
  PlaceController& places_;
  SettingsStore& settings_;
  const RunState& run_;
  const WindowServices& services_;
  const ErrorBox& errors_;
  QWidget* window_;
};

}  // namespace nuvelo
