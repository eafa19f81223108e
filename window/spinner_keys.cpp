#include "window/spinner_keys.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include "window/up_down.h"

namespace nuvelo {

namespace {

// One notch of a mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

}  // namespace

void SpinnerKeys::Attach(QWidget* field, UpDown* spinner) {
  for (QWidget* widget : {field, static_cast<QWidget*>(spinner)}) {
    spinners_.insert(widget, spinner);
    widget->installEventFilter(this);
  }
  // The field takes the keyboard focus on a click, so that the keys step it.
  field->setFocusPolicy(Qt::StrongFocus);
}

bool SpinnerKeys::eventFilter(QObject* watched, QEvent* event) {
  UpDown* spinner = spinners_.value(watched);
  if (spinner == nullptr) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    int& pending = wheel_[watched];
    pending += wheel->angleDelta().y();
    while (pending >= kNotch) {
      pending -= kNotch;
      spinner->StepUp();
    }
    while (pending <= -kNotch) {
      pending += kNotch;
      spinner->StepDown();
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up) {
      spinner->StepUp();
      return true;
    }
    if (key == Qt::Key_Down) {
      spinner->StepDown();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nuvelo
