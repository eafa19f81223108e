#include "drawing/label_place.h"

#include <algorithm>
#include <optional>

namespace nuvelo {

namespace {

bool Covers(const std::vector<QRectF>& taken, const QRectF& box) {
  return std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); });
}

}  // namespace

QRectF BoxInside(const QRectF& room, const QPointF& topLeft, const QSizeF& size) {
  return QRectF(std::clamp(topLeft.x(), room.left(), room.right() - size.width()),
                std::clamp(topLeft.y(), room.top(), room.bottom() - size.height()), size.width(), size.height());
}

QRectF FreeLabelBox(const QRectF& room, const std::vector<QRectF>& taken, const QPointF& at, const QSizeF& size,
                    double gap, bool aboveFirst) {
  const double width = size.width(), height = size.height();
  const double line = height + 1;
  const int lines = static_cast<int>(room.height() / line) + 2;
  for (int step = 0; step <= lines; ++step) {
    for (const bool above : {aboveFirst, !aboveFirst}) {
      const double top = above ? at.y() - gap - height - step * line : at.y() + gap + step * line;
      for (const double shift : {0.0, -0.6, 0.6, -1.2, 1.2}) {
        const QRectF box = BoxInside(room, QPointF(at.x() - width / 2.0 + shift * width, top), size);
        if (!Covers(taken, box)) return box;
      }
    }
  }
  for (double top = room.top(); top + height <= room.bottom(); top += line) {
    for (double left = room.left(); left + width <= room.right(); left += width / 4.0) {
      const QRectF box(left, top, width, height);
      if (!Covers(taken, box)) return box;
    }
  }
  return BoxInside(room, QPointF(at.x() - width / 2.0, at.y() - gap - height), size);
}

}  // namespace nuvelo
