#pragma once

#include <QFrame>
#include <memory>

namespace Ui {
class InputPanel;
}

namespace nuvelo {

// The main window's left panel, laid out in a form of its own: the date fields with their spinners and
// the date button, "実行", the place selector and the place fields, the moon-age hour and the decimals
// mode.
class InputPanel : public QFrame {
  Q_OBJECT

 public:
  explicit InputPanel(QWidget* parent = nullptr);
  ~InputPanel() override;

  Ui::InputPanel& Controls() const { return *ui_; }

 private:
  std::unique_ptr<Ui::InputPanel> ui_;
};

}  // namespace nuvelo
