#include "window/day_details_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "form/planner_place.h"
#include "output/day_details_page.h"
#include "planner/sight_line.h"
#include "window/compass_rose_view.h"
#include "window/day_host.h"
#include "window/design_look.h"
#include "window/tonight_planets_view.h"
#include "window/vector_state.h"

namespace nuvelo {

DayDetailsWindow::DayDetailsWindow(QWidget* parent, DayHost* host) : QWidget(parent, Qt::Window), host_(host) {
  setObjectName(QStringLiteral("DayDetailsWindow"));
  setWindowTitle(QStringLiteral("その日の詳細"));
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("DayDetailsHeading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading_->setFont(bold);
  // Below the heading, where the place lies: the nearest municipality's office and its distance.
  nearestOffice_ = new QLabel(this);
  nearestOffice_->setObjectName(QStringLiteral("DayDetailsNearestOffice"));
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("DayDetailsTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("値（日本標準時）")});
  table_->verticalHeader()->hide();
  ApplyReadingTableLook(*table_);
  rose_ = new CompassRoseView(this);
  planets_ = new TonightPlanetsView(this);
  auto* body = new QHBoxLayout;
  body->addWidget(table_, 3);
  body->addWidget(rose_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(nearestOffice_);
  layout->addLayout(body, 1);
  layout->addWidget(planets_);
  resize(1000, 840);
}

DayDetailsWindow::~DayDetailsWindow() = default;

void DayDetailsWindow::Open() {
  if (host_ == nullptr) return;
  ClearUpperVectorHalves();
  ShowDay(DayToOpen(*host_, true));
  show();
  raise();
  activateWindow();
}

void DayDetailsWindow::Follow() {
  if (host_ == nullptr || !isVisible()) return;
  if (const DisplayedDay* day = host_->LastDisplayedDay()) ShowDay(*day);
}

void DayDetailsWindow::ShowDay(const DisplayedDay& day) {
  day_ = day;
  SetDay(QString::fromStdString(DisplayedDayTitle(day)), DayDetailsPageLines(day.Place, day.Day, day.MoonAgeHour));
  nearestOffice_->setText(QString::fromStdString(day.NearestOffice));
  nearestOffice_->setVisible(!day.NearestOffice.empty());
  // The target's direction from the day's place; none where the place or the target gives none.
  std::optional<CompassTarget> target;
  try {
    const SightLine line = SightLineTo(GroundPointOfPlace(day.Typed), target_);
    target = CompassTarget{QString::fromStdString(target_.Name), line.Azimuth};
  } catch (const InputError&) {
  }
  rose_->SetRose(CompassRoseOf(day.Day, title_, target));
  planets_->SetSky(DisplayedDayTonight(day), {day.Day.Year, day.Day.Month, day.Day.Day});
}

void DayDetailsWindow::SetCompassTarget(const Target& target) {
  target_ = target;
  if (day_) ShowDay(*day_);
}

void DayDetailsWindow::SetDay(const QString& title, std::vector<DetailLine> lines) {
  title_ = title;
  lines_ = std::move(lines);
  heading_->setText(title_);
  table_->setRowCount(static_cast<int>(lines_.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const DetailLine& line = lines_[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.Label)));
    table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(line.Value)));
  }
  table_->resizeColumnToContents(0);
  table_->resizeRowsToContents();
}

}  // namespace nuvelo
