#include "window/result_fields.h"

#include "almanac/almanac_events.h"
#include "output/day_record.h"
#include "ui_result_fields.h"
#include "window/tooltips.h"

namespace nuvelo {

namespace {

// The result fields and the result each shows.
struct ResultField {
  QLineEdit* Ui::ResultFields::*Control;
  Column Shows;
};

// clang-format off
constexpr ResultField kResultFields[] = {
    {&Ui::ResultFields::Memo7, Column::SunRise},
    {&Ui::ResultFields::Memo8, Column::SunRiseAzimuth},
    {&Ui::ResultFields::Memo9, Column::SunSet},
    {&Ui::ResultFields::Memo10, Column::SunSetAzimuth},
    {&Ui::ResultFields::Memo11, Column::Dawn},
    {&Ui::ResultFields::Memo12, Column::DawnAzimuth},
    {&Ui::ResultFields::Memo13, Column::Dusk},
    {&Ui::ResultFields::Memo14, Column::DuskAzimuth},
    {&Ui::ResultFields::Memo15, Column::SunTransit},
    {&Ui::ResultFields::Memo16, Column::SunTransitAltitude},
    {&Ui::ResultFields::Memo17, Column::MoonRise},
    {&Ui::ResultFields::Memo18, Column::MoonRiseAzimuth},
    {&Ui::ResultFields::Memo19, Column::MoonSet},
    {&Ui::ResultFields::Memo20, Column::MoonSetAzimuth},
    {&Ui::ResultFields::Memo21, Column::MoonTransit},
    {&Ui::ResultFields::Memo22, Column::MoonTransitAltitude},
    {&Ui::ResultFields::Memo23, Column::MoonAge},
    {&Ui::ResultFields::Memo28, Column::TideName},
};
// clang-format on

// Shows `text` from its first character (a field scrolls to the end of a text set into it).
void ShowText(QLineEdit* field, const std::string& text) {
  field->setText(QString::fromStdString(text));
  field->setCursorPosition(0);
}

}  // namespace

ResultFields::ResultFields(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::ResultFields>()) {
  ui_->setupUi(this);
  for (const auto& [control, column] : kResultFields) ((*ui_).*control)->setToolTip(ColumnToolTip(column));
  ui_->Memo26->setToolTip(ColumnToolTip(Column::TermName));
  // clang-format off
  const std::pair<QWidget*, Column> labels[] = {
      {ui_->Label6, Column::SunRiseAzimuth}, {ui_->Label16, Column::MoonRiseAzimuth},
      {ui_->Label11, Column::SunTransitAltitude}, {ui_->Label19, Column::MoonTransitAltitude},
      {ui_->Label9, Column::Dawn}, {ui_->Label10, Column::Dusk},
  };
  // clang-format on
  for (const auto& [label, column] : labels) label->setToolTip(ColumnToolTip(column));
}

ResultFields::~ResultFields() = default;

void ResultFields::ShowDay(const std::string& stationName, const DayResult& day, bool decimals) {
  const ColumnTexts fields = ResultFieldsOf(day, decimals);
  for (const auto& [control, column] : kResultFields) {
    ShowText((*ui_).*control, fields[static_cast<std::size_t>(column)]);
  }
  ShowHeading(stationName, day);
}

void ResultFields::ShowHeading(const std::string& stationName, const DayResult& day) {
  ShowText(ui_->Memo24, HeadingText(stationName, day));
}

void ResultFields::ShowSolarTerm(const DayResult& day) {
  ShowText(ui_->Memo26, SolarTermFieldText(day));
  ui_->Memo26->setToolTip(
      QString::fromStdString(SolarTermFieldToolTip(day, PreciseTermOf(SolarTermLines(day.Year), day))));
}

}  // namespace nuvelo
