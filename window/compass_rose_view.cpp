#include "window/compass_rose_view.h"

#include <QPainter>

namespace nuvelo {

CompassRoseView::CompassRoseView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CompassRoseView"));
  setMinimumSize(360, 360);
}

void CompassRoseView::SetRose(CompassRose rose) {
  rose_ = std::move(rose);
  update();
}

void CompassRoseView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintCompassRose(painter, QRectF(rect()), rose_);
}

}  // namespace nuvelo
