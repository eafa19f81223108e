#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

namespace nuvelo {

// Where a chart puts the label of a point: a box of `size` inside `room` that covers none of `taken`.
// Straight above or below the point first (the side `aboveFirst` names first, `gap` away), then half a
// label's width to either side, further each time, a line further off at each step; should all be
// taken, the room is searched line by line; should even that fail, the box straight above the point.
// Given:   the room the label must stay in, the boxes already taken, the point, the label's size, the
//          gap between the point and the label, which side is tried first.
// Returned: the label's box (not yet added to `taken`).
QRectF FreeLabelBox(const QRectF& room, const std::vector<QRectF>& taken, const QPointF& at, const QSizeF& size,
                    double gap, bool aboveFirst);

// The box of `size` with its top left corner near `topLeft`, moved inside `room`.
QRectF BoxInside(const QRectF& room, const QPointF& topLeft, const QSizeF& size);

}  // namespace nuvelo
