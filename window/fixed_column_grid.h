#pragma once

#include <QTableView>

namespace nuvelo {

// A table whose first column stays in view when the table scrolls sideways, as the fixed column of a
// grid does: a second view over the same model and selection, laid over the table's left edge,
// shows only column 0 and follows the table's vertical scrolling, row heights and the width of
// column 0. Both views scroll by pixels, so the last column can be brought fully into view.
class FixedColumnGrid : public QTableView {
  Q_OBJECT

 public:
  explicit FixedColumnGrid(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // Scrolls vertically to `index`'s row; a cell right of the fixed column is also brought into view
  // sideways (the fixed column always is).
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  // The view that shows column 0 over the table.
  QTableView* FixedColumn() const { return fixed_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

 private:
  // Copies what the fixed column shares with the table (row height, text layout, selection) and lays
  // it over the table's left edge, as wide as column 0 and as high as the header and the rows.
  void UpdateFixedColumn();
  // Scrolls the fixed column to the table's vertical scroll position `value`.
  void FollowVerticalScroll(int value);

  QTableView* fixed_;
};

}  // namespace nuvelo
