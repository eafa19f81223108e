#pragma once

#include <QWidget>

class QToolButton;

namespace nuvelo {

// A spinner attached to a read-only date field: two arrow buttons that move an integer position by
// one within [Min, Max], stopping at the ends, and then report the click with its direction. The
// field's text is the handler's business; the handler also wraps the outer values of the range.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  enum class Direction { Up, Down };

  explicit UpDown(QWidget* parent = nullptr);

  int Position() const { return position_; }
  void SetPosition(int position);  // clamped to the range, reports nothing
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  void SetMax(int max) { SetRange(min_, max); }

  // What one click on an arrow does: move within the range, then report the click.
  void StepUp();
  void StepDown();

 signals:
  void Clicked(nuvelo::UpDown::Direction direction);

 private:
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace nuvelo
