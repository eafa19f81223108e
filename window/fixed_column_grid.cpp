#include "window/fixed_column_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace nuvelo {

FixedColumnGrid::FixedColumnGrid(QWidget* parent) : QTableView(parent), fixed_(new QTableView(this)) {
  fixed_->setObjectName(QStringLiteral("FixedColumn"));
  fixed_->setFocusPolicy(Qt::NoFocus);
  fixed_->verticalHeader()->hide();
  fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  fixed_->horizontalHeader()->setHighlightSections(false);
  fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setFrameShape(QFrame::NoFrame);
  // A line on its right edge marks where the scrolling columns pass under it.
  fixed_->setStyleSheet(QStringLiteral("QTableView#FixedColumn { border-right: 1px solid palette(mid); }"));
  viewport()->stackUnder(fixed_);

  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  fixed_->setVerticalScrollMode(ScrollPerPixel);

  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column != 0) return;
    fixed_->setColumnWidth(0, width);
    UpdateFixedColumn();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int height) { fixed_->setRowHeight(row, height); });
  // The fixed column follows the table's vertical scrolling, and a wheel turned over it scrolls the table.
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &FixedColumnGrid::FollowVerticalScroll);
  connect(fixed_->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
          [this] { FollowVerticalScroll(verticalScrollBar()->value()); });
  connect(fixed_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
}

void FixedColumnGrid::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  fixed_->setModel(model);
  fixed_->setSelectionModel(selectionModel());
  if (model) {
    for (int column = 1; column < model->columnCount(); ++column) fixed_->setColumnHidden(column, true);
    // Columns are fixed in number; should the model gain some, they stay hidden here too.
    connect(model, &QAbstractItemModel::columnsInserted, fixed_, [this](const QModelIndex&, int first, int last) {
      for (int column = std::max(first, 1); column <= last; ++column) fixed_->setColumnHidden(column, true);
    });
  }
  UpdateFixedColumn();
}

void FixedColumnGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Rows inserted just before are laid out first, so that the scroll range reaches them.
  executeDelayedItemsLayout();
  if (!index.isValid() || index.column() > 0) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // Column 0 lies under the fixed column: scroll only vertically, through the first column in view
  // beside it.
  const int beside = columnAt(columnWidth(0));
  QTableView::scrollTo(index.sibling(index.row(), beside > 0 ? beside : 0), hint);
  if (beside <= 0) horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void FixedColumnGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  UpdateFixedColumn();
}

void FixedColumnGrid::updateGeometries() {
  QTableView::updateGeometries();
  UpdateFixedColumn();
}

QModelIndex FixedColumnGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  // Moving left, a cell that would pass under the fixed column is scrolled out from under it.
  if (cursorAction == MoveLeft && current.column() > 0 && visualRect(current).left() < fixed_->columnWidth(0)) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() -
                                    fixed_->columnWidth(0));
  }
  return current;
}

void FixedColumnGrid::UpdateFixedColumn() {
  fixed_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
  fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  fixed_->verticalHeader()->setSectionResizeMode(verticalHeader()->sectionResizeMode(0));
  fixed_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
  fixed_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  fixed_->setWordWrap(wordWrap());
  fixed_->setTextElideMode(textElideMode());
  fixed_->setEditTriggers(editTriggers());
  fixed_->setSelectionBehavior(selectionBehavior());
  fixed_->setSelectionMode(selectionMode());
  fixed_->setShowGrid(showGrid());
  fixed_->setColumnWidth(0, columnWidth(0));

  const int left = frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
  fixed_->setGeometry(left, frameWidth(), columnWidth(0), viewport()->height() + horizontalHeader()->height());
  FollowVerticalScroll(verticalScrollBar()->value());
}

void FixedColumnGrid::FollowVerticalScroll(int value) {
  // Rows inserted just before may not be laid out in the fixed column yet; its range must reach the
  // value, or the clamped value would scroll the table back.
  if (fixed_->verticalScrollBar()->maximum() < value) fixed_->doItemsLayout();
  fixed_->verticalScrollBar()->setValue(value);
}

}  // namespace nuvelo
