#pragma once

#include <QDialog>
#include <QIcon>

#include <memory>

namespace Ui {
class TForm2;
}

class QEvent;
class QKeyEvent;

namespace nuvelo {

// The program's icon, a sun and a crescent moon (32 x 32), for the about box and the windows' title
// bars.
QIcon NuveloIcon();

// The about box "Version 情報": program name, version, author line and icon, with an OK button.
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

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace nuvelo
