#include "window/window_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>

#include "window/print_dialog.h"

namespace nuvelo {

WindowServices PlatformWindowServices() {
  // Each box and dialog is a local of its call, destroyed when the call returns, whether the user
  // cancelled or not; nothing of it stays under the window.
  WindowServices services;
  services.ShowError = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
  };
  services.ChooseFile = [](QWidget* parent, const SaveDialogRequest& request) -> std::optional<QString> {
    QFileDialog dialog(parent, request.Title, request.Directory);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.NameFilters);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
  };
  services.Beep = [] { QApplication::beep(); };
  services.Now = [] { return QDateTime::currentDateTimeUtc(); };
  services.ChoosePrinter = [](QWidget* parent, QPrinter& printer) {
    PrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  services.Confirm = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  services.RunDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  services.Municipalities = BuiltInMunicipalityTable;
  return services;
}

}  // namespace nuvelo
