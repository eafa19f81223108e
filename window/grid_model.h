#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "almanac/places.h"
#include "core/day_result.h"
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

  // What the rows of one run share, so that a row can be shown again as its run showed it: the place
  // name, the place fields as typed, the moon-age hour and the decimals mode.
  struct RunSource {
    std::string StationName;
    PlaceTexts Typed;
    double MoonAgeHour = 12.0;
    bool Decimals = false;
  };

  explicit GridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Appends a run's computed days below the filled rows (above the empty row), in one insertion;
  // `origin` is their tooltip and `source` their run's place and options. A row keeps its day for
  // ShowGridRow; its 22 texts are made from the day when the grid first shows it, and kept.
  void AppendRows(std::vector<DayResult>&& days, const QString& origin, std::shared_ptr<const RunSource> source);
  // Removes every filled row, leaving the empty one.
  void Clear();
  // The day result of a filled row and its run's source, or null for a row out of range.
  const DayResult* RowDay(int row) const;
  const RunSource* RowSource(int row) const;
  int FilledRowCount() const { return static_cast<int>(days_.size()); }
  // The cells of a filled row as the grid shows them.
  Row FilledRow(int row) const;

 private:
  // The texts of a filled row, made on first use.
  const GridRowTexts& RowTexts(std::size_t row) const;

  std::vector<DayResult> days_;                               // one per filled row
  std::vector<std::shared_ptr<const RunSource>> sources_;     // one per filled row; shared by a run's rows
  std::vector<QString> origins_;                              // one per filled row; a run's rows share one text
  mutable std::vector<std::unique_ptr<GridRowTexts>> texts_;  // one per filled row, null until shown
  std::array<QString, kGridColumnCount> headers_;
};

}  // namespace nuvelo
