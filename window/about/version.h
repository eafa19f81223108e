#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include <memory>

namespace Ui {
class TForm2;
}

class QEvent;
class QKeyEvent;
class QMessageBox;

namespace nuvelo {

// The program's icon, a sun and a crescent moon (32 x 32), for the about box and the windows' title
// bars.
QIcon NuveloIcon();

// The licence's notice: the project's LICENSE file as the program carries it, a paragraph a line, then
// the source and licence of the data the program carries (the municipalities and their offices).
QString LicenceNotice();

// The about box "Version 情報": program name, version, author line, licence and icon, with an OK button.
// The licence's name is a link that shows its whole notice in a box of its own, which does not block.
// It is created hidden once, right after the main window, and lives as long as the program; OK and
// the close button of its title bar only hide it. It has no parent, so it never blocks the main window
// and does not keep the program running once the main window has closed. F1 in it shows no help.
class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // Shows the box without making it modal, where it was last (at first its design position), and
  // brings it to the front when it is already shown.
  void ShowAbout();

 public slots:
  void BitBtn1Click();
  void ShowLicence();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm2> ui_;
  QMessageBox* licence_ = nullptr;  // made on the first ShowLicence, a child of the box
};

}  // namespace nuvelo
