#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "output/day_record.h"

namespace nuvelo {

// The rows of the results grid: one row of 22 texts per computed date, in the order of computation,
// for every run since the window opened, and always one empty row below the last. The grid headers
// are the horizontal header; column 0, the date, is shown as the grid's fixed column. Each filled
// row's tooltip says where it came from: the place and the options of its run.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using Row = std::array<QString, kGridColumnCount>;

  explicit GridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Appends rows below the filled ones (above the empty row), in one insertion; `origin` is their
  // tooltip. The rows keep the texts the run made; a cell becomes a QString only when it is shown.
  void AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin);
  int FilledRowCount() const { return static_cast<int>(rows_.size()); }
  // The cells of a filled row as the grid shows them.
  Row FilledRow(int row) const;

 private:
  std::vector<GridRowTexts> rows_;
  std::vector<QString> origins_;  // one per filled row; the rows of a run share one text
  std::array<QString, kGridColumnCount> headers_;
};

}  // namespace nuvelo
