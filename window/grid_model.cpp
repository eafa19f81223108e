#include "window/grid_model.h"

#include <QBrush>
#include <QColor>

namespace nuvelo {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {
  for (int column = 0; column < kGridColumnCount; ++column) {
    const std::string_view header = GridHeaders[static_cast<std::size_t>(column)];
    headers_[static_cast<std::size_t>(column)] = QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
  }
}

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumnCount; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      if (row < rows_.size()) return QString::fromStdString(rows_[row][static_cast<std::size_t>(index.column())]);
      return QString();
    case Qt::ToolTipRole:
      if (row < origins_.size()) return origins_[row];
      return {};
    case Qt::BackgroundRole:
      // The date column is the grid's fixed column.
      if (index.column() == 0) return QBrush(QColor(0xF0, 0xF0, 0xF0));
      return {};
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kGridColumnCount) {
    return headers_[static_cast<std::size_t>(section)];
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin) {
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  const int last = first + static_cast<int>(rows.size()) - 1;
  beginInsertRows(QModelIndex(), first, last);
  rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  origins_.resize(rows_.size(), origin);
  endInsertRows();
}

GridModel::Row GridModel::FilledRow(int row) const {
  const GridRowTexts& texts = rows_[static_cast<std::size_t>(row)];
  Row cells;
  for (std::size_t column = 0; column < texts.size(); ++column) cells[column] = QString::fromStdString(texts[column]);
  return cells;
}

}  // namespace nuvelo
