#include "window/grid_model.h"

#include <QBrush>
#include <QColor>
#include <iterator>

#include "window/tooltips.h"

namespace nuvelo {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {
  for (int column = 0; column < kGridColumnCount; ++column) {
    const std::string_view header = GridHeaders[static_cast<std::size_t>(column)];
    headers_[static_cast<std::size_t>(column)] =
        QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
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
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kGridColumnCount) {
    return headers_[static_cast<std::size_t>(section)];
  }
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 && section < kGridColumnCount) {
    return ColumnToolTip(static_cast<Column>(section));
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin) {
  AppendRows(std::move(rows), origin, {}, nullptr);
}

void GridModel::AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin, std::vector<DayResult>&& days,
                           std::shared_ptr<const RunSource> source) {
  if (rows.empty()) return;
  // Rows without their days keep none: the day vector stays as long as the rows that kept theirs.
  if (days.size() != rows.size()) {
    days.clear();
    source = nullptr;
  }
  const int first = static_cast<int>(rows_.size());
  const int last = first + static_cast<int>(rows.size()) - 1;
  beginInsertRows(QModelIndex(), first, last);
  rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  origins_.resize(rows_.size(), origin);
  days_.resize(static_cast<std::size_t>(first));
  std::move(days.begin(), days.end(), std::back_inserter(days_));
  days_.resize(rows_.size());
  sources_.resize(rows_.size(), source);
  endInsertRows();
}

void GridModel::Clear() {
  if (rows_.empty()) return;
  beginResetModel();
  rows_.clear();
  origins_.clear();
  days_.clear();
  sources_.clear();
  endResetModel();
}

const DayResult* GridModel::RowDay(int row) const {
  if (row < 0 || row >= FilledRowCount() || !sources_[static_cast<std::size_t>(row)]) return nullptr;
  return &days_[static_cast<std::size_t>(row)];
}

const GridModel::RunSource* GridModel::RowSource(int row) const {
  if (row < 0 || row >= FilledRowCount()) return nullptr;
  return sources_[static_cast<std::size_t>(row)].get();
}

GridModel::Row GridModel::FilledRow(int row) const {
  const GridRowTexts& texts = rows_[static_cast<std::size_t>(row)];
  Row cells;
  for (std::size_t column = 0; column < texts.size(); ++column) cells[column] = QString::fromStdString(texts[column]);
  return cells;
}

}  // namespace nuvelo
