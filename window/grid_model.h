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

  // Appends rows below the filled ones (above the empty row), in one insertion; `origin` is their
  // tooltip. The rows keep the texts the run made; a cell becomes a QString only when it is shown.
  void AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin);
  // The same, keeping each row's day result (one per row, in order) and the run's source for
  // ShowGridRow; AppendRows without them keeps none for those rows.
  void AppendRows(std::vector<GridRowTexts>&& rows, const QString& origin, std::vector<DayResult>&& days,
                  std::shared_ptr<const RunSource> source);
  // Removes every filled row, leaving the empty one.
  void Clear();
  // The day result of a filled row and its run's source, or null when the row kept none.
  const DayResult* RowDay(int row) const;
  const RunSource* RowSource(int row) const;
  int FilledRowCount() const { return static_cast<int>(rows_.size()); }
  // The cells of a filled row as the grid shows them.
  Row FilledRow(int row) const;

 private:
  std::vector<GridRowTexts> rows_;
  std::vector<QString> origins_;  // one per filled row; the rows of a run share one text
  std::array<QString, kGridColumnCount> headers_;
  std::vector<DayResult> days_;                            // one per filled row that kept its day
  std::vector<std::shared_ptr<const RunSource>> sources_;  // one per filled row; shared by a run's rows
};

}  // namespace nuvelo
