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

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FilledRowCount() + 1; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumnCount; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      if (row < days_.size()) return QString::fromStdString(RowTexts(row)[static_cast<std::size_t>(index.column())]);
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

void GridModel::AppendRows(std::vector<DayResult>&& days, const QString& origin,
                           std::shared_ptr<const RunSource> source) {
  if (days.empty()) return;
  const int first = FilledRowCount();
  const int last = first + static_cast<int>(days.size()) - 1;
  beginInsertRows(QModelIndex(), first, last);
  days_.insert(days_.end(), std::make_move_iterator(days.begin()), std::make_move_iterator(days.end()));
  origins_.resize(days_.size(), origin);
  sources_.resize(days_.size(), std::move(source));
  texts_.resize(days_.size());
  endInsertRows();
}

void GridModel::Clear() {
  if (days_.empty()) return;
  beginResetModel();
  days_.clear();
  origins_.clear();
  sources_.clear();
  texts_.clear();
  endResetModel();
}

const DayResult* GridModel::RowDay(int row) const {
  if (row < 0 || row >= FilledRowCount()) return nullptr;
  return &days_[static_cast<std::size_t>(row)];
}

const GridModel::RunSource* GridModel::RowSource(int row) const {
  if (row < 0 || row >= FilledRowCount()) return nullptr;
  return sources_[static_cast<std::size_t>(row)].get();
}

const GridRowTexts& GridModel::RowTexts(std::size_t row) const {
  std::unique_ptr<GridRowTexts>& texts = texts_[row];
  if (!texts) texts = std::make_unique<GridRowTexts>(GridRowOf(days_[row], sources_[row]->Decimals));
  return *texts;
}

GridModel::Row GridModel::FilledRow(int row) const {
  const GridRowTexts& texts = RowTexts(static_cast<std::size_t>(row));
  Row cells;
  for (std::size_t column = 0; column < texts.size(); ++column) cells[column] = QString::fromStdString(texts[column]);
  return cells;
}

}  // namespace nuvelo
