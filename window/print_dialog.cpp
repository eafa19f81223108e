#include "window/print_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <exception>

#include "files/atomic_file.h"

namespace nuvelo {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
  // The platform's dialog checks its fields, opening the output file, as soon as its buttons accept;
  // the target is checked first, and only a sound one goes on to those checks (or, where they cannot
  // be reached, straight to accept).
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (!TargetAccepted()) return;
      if (!QMetaObject::invokeMethod(this, "_q_checkFields")) QPrintDialog::accept();
    });
  }
}

void PrintDialog::accept() {
  if (TargetAccepted()) QPrintDialog::accept();
}

bool PrintDialog::TargetAccepted() {
  // The output file's field of the platform's dialog, enabled when it prints into a file.
  const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
  if (file == nullptr || !file->isEnabled() || file->text().isEmpty()) return true;
  try {
    // The export's own check of its target, which opens nothing.
    const ExportFile target(QFile::encodeName(file->text()).toStdString());
    return true;
  } catch (const std::exception& error) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromUtf8(error.what()), QMessageBox::Ok, this);
    box.exec();
    return false;
  }
}

}  // namespace nuvelo
