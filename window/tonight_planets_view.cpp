#include "window/tonight_planets_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "output/planets_text.h"
#include "window/design_look.h"

namespace nuvelo {

TonightPlanetsView::TonightPlanetsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TonightPlanets"));
  auto* heading = new QLabel(QStringLiteral("今夜の惑星"), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  QStringList headings;
  for (const PlanetColumn& column : PlanetColumns())
    headings << QString::fromUtf8(column.Heading.data(), static_cast<qsizetype>(column.Heading.size()));
  table_ = new QTableWidget(0, static_cast<int>(headings.size()), this);
  table_->setObjectName(QStringLiteral("TonightPlanetsTable"));
  table_->setHorizontalHeaderLabels(headings);
  table_->verticalHeader()->hide();
  // Each column as wide as its texts, the last (the observing hours) to the table's edge.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ApplyReadingTableLook(*table_);
  sights_ = new QLabel(this);
  sights_->setObjectName(QStringLiteral("TonightSights"));
  sights_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(heading);
  layout->addWidget(table_);
  layout->addWidget(sights_);
}

void TonightPlanetsView::SetSky(const TonightSky& sky, const CalendarDate& date) {
  table_->setRowCount(static_cast<int>(sky.Planets.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const std::vector<std::string> cells = PlanetCells(sky.Planets[static_cast<std::size_t>(row)]);
    for (int column = 0; column < table_->columnCount(); ++column) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(column)]).trimmed());
      // Times and numbers line up on the right, the names on the left.
      if (column > 0 && column < table_->columnCount() - 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(row, column, item);
    }
  }
  table_->resizeRowsToContents();
  // As tall as its rows, so that the details above take the rest of the window.
  int height = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
  for (int row = 0; row < table_->rowCount(); ++row) height += table_->rowHeight(row);
  if (table_->horizontalScrollBar()->isVisible()) height += table_->horizontalScrollBar()->height();
  table_->setFixedHeight(height);
  QStringList lines;
  for (const std::string& line : NightSightsLines(sky, date)) lines << QString::fromStdString(line);
  sights_->setText(lines.join(QLatin1Char('\n')));
  sights_->setVisible(!lines.isEmpty());
}

}  // namespace nuvelo
