#pragma once

#include <QHash>
#include <QObject>

namespace nuvelo {

class UpDown;

// Turns the mouse wheel and the Up and Down keys over a date field or its spinner into clicks on the
// spinner: one click per notch of the wheel (touchpads add up their small steps), one per key press,
// each going through the spinner's own click as an arrow click would.
class SpinnerKeys : public QObject {
  Q_OBJECT

 public:
  explicit SpinnerKeys(QObject* parent = nullptr) : QObject(parent) {}

  // `field` and `spinner` step `spinner`.
  void Attach(QWidget* field, UpDown* spinner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QObject*, UpDown*> spinners_;
  QHash<QObject*, int> wheel_;  // eighths of a degree not yet turned into a click
};

}  // namespace nuvelo
