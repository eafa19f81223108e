#include "window/input_panel.h"

#include "ui_input_panel.h"

namespace nuvelo {

InputPanel::InputPanel(QWidget* parent) : QFrame(parent), ui_(std::make_unique<Ui::InputPanel>()) {
  ui_->setupUi(this);
}

InputPanel::~InputPanel() = default;

}  // namespace nuvelo
