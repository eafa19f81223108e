#pragma once

#include <QPrintDialog>

namespace nuvelo {

// The platform's print dialog, with one check before its own: printing into a file that is not a
// regular file (a named pipe, a device, a folder) or cannot be written is refused with a message
// naming what it is, and the dialog stays open. The platform's dialog opens the chosen file to see
// whether it can be written, and the open of a named pipe without a reader never returns.
class PrintDialog : public QPrintDialog {
  Q_OBJECT

 public:
  PrintDialog(QPrinter* printer, QWidget* parent);

  void accept() override;

 private:
  // True when the dialog prints to a printer or into a file an export could write; otherwise shows
  // why not.
  bool TargetAccepted();
};

}  // namespace nuvelo
