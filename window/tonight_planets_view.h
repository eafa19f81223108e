#pragma once

#include <QWidget>

#include "almanac/tonight_sky.h"

class QLabel;
class QTableWidget;

namespace nuvelo {

// The detail window's section "今夜の惑星": the seven planets of the day at its place, a row each with the
// planets' table's columns (PlanetColumns, PlanetCells), and under it the date's phenomena and close
// approaches and the night's occultations and meteor showers, a line each (NightSightsLines).
class TonightPlanetsView : public QWidget {
  Q_OBJECT

 public:
  explicit TonightPlanetsView(QWidget* parent = nullptr);

  // Shows `sky`, the night of `date`.
  void SetSky(const TonightSky& sky, const CalendarDate& date);

 private:
  QTableWidget* table_;
  QLabel* sights_;
};

}  // namespace nuvelo
