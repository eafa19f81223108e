#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "core/day_result.h"

namespace Ui {
class ResultFields;
}

namespace nuvelo {

// The results of the displayed day above the grid, laid out in a form of their own: the heading (place
// and date), the solar-term field, and the fields of the sun and of the moon. Each field, and the labels
// whose meaning is not plain, say in their tooltip what they show.
class ResultFields : public QWidget {
  Q_OBJECT

 public:
  explicit ResultFields(QWidget* parent = nullptr);
  ~ResultFields() override;

  Ui::ResultFields& Fields() const { return *ui_; }

  // Shows the results of `day` (with decimals when `decimals`) and the heading naming `stationName` and
  // the day.
  void ShowDay(const std::string& stationName, const DayResult& day, bool decimals);
  void ShowHeading(const std::string& stationName, const DayResult& day);
  // Shows the day's named day and time in the solar-term field, with the precise minute in its tooltip.
  void ShowSolarTerm(const DayResult& day);

 private:
  std::unique_ptr<Ui::ResultFields> ui_;
};

}  // namespace nuvelo
