#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "municipalities/municipality_table.h"

class QDialog;
class QPrinter;
class QWidget;

namespace nuvelo {

// What the save dialog of an export is asked with.
struct SaveDialogRequest {
  QString Title;
  QString Directory;
  QString FileName;
  QStringList NameFilters;
  QString DefaultSuffix;
};

// The window's dealings with the user outside its own fields: error boxes, the save and print dialogs
// and the beep, and the municipality table it reads. The program uses the platform's; tests put their
// own in place of what would block.
struct WindowServices {
  // Shows an error box over `parent` with `caption` and `text`.
  std::function<void(QWidget* parent, const QString& caption, const QString& text)> ShowError;
  // Shows the save dialog and returns the chosen path, or nothing when the user cancelled. The dialog
  // asks before an existing file is replaced.
  std::function<std::optional<QString>(QWidget* parent, const SaveDialogRequest& request)> ChooseFile;
  // The default beep.
  std::function<void()> Beep;
  // Shows the print dialog for `printer`; true when the user chose to print, with the printer set up.
  std::function<bool(QWidget* parent, QPrinter& printer)> ChoosePrinter;
  // Asks a yes/no question over `parent`; true when the user answered yes.
  std::function<bool(QWidget* parent, const QString& caption, const QString& text)> Confirm;
  // Shows a dialog of the window's own (the saved places) until the user closes it; true when it was
  // accepted.
  std::function<bool(QDialog& dialog)> RunDialog;
  // The current time, for the "now" line of today's altitude chart; a test sets its own clock.
  std::function<QDateTime()> Now;
  // The municipality table, read when the window first needs it: the one built into the program, or,
  // when set, the one this gives (tests give a damaged one). Throws FileError as ReadMunicipalityTable.
  std::function<MunicipalityTable()> Municipalities;
};

WindowServices PlatformWindowServices();

}  // namespace nuvelo
