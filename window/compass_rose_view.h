#pragma once

#include <QWidget>

#include "drawing/compass_rose.h"

namespace nuvelo {

// The day's compass rose, drawn by PaintCompassRose into the whole widget.
class CompassRoseView : public QWidget {
 public:
  explicit CompassRoseView(QWidget* parent = nullptr);
  void SetRose(CompassRose rose);
  const CompassRose& Rose() const { return rose_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  CompassRose rose_;
};

}  // namespace nuvelo
