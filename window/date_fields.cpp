#include "window/date_fields.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

#include "ui_input_panel.h"
#include "window/date_popup.h"
#include "window/spinner_keys.h"

namespace nuvelo {

namespace {

// The window's single-line fields are read on their first line only.
std::string FirstLine(const QLineEdit* field) { return field->text().section(QLatin1Char('\n'), 0, 0).toStdString(); }

StepDirection StepOf(UpDown::Direction direction) {
  return direction == UpDown::Direction::Up ? StepDirection::Up : StepDirection::Down;
}

}  // namespace

DateFields::DateFields(Ui::InputPanel& controls, std::string& dateCodeText, QWidget* window)
    : controls_(controls), dateCodeText_(dateCodeText), popup_(new DatePopup(window)), keys_(new SpinnerKeys(window)) {
  // The spinners reach one beyond what their fields show, which their handlers wrap; the day spinner
  // allows a month of 31 days until the start-up limits it to the month shown.
  // clang-format off
  const std::pair<UpDown*, SpinnerRange> spinners[] = {
      {controls_.UpDown1, DateSpinnerRange(DateSpinner::Year, 31)},
      {controls_.UpDown2, DateSpinnerRange(DateSpinner::Month, 31)},
      {controls_.UpDown3, DateSpinnerRange(DateSpinner::Day, 31)},
  };
  // clang-format on
  for (const auto& [spinner, range] : spinners) spinner->SetRange(range.Min, range.Max);
  controls_.UpDown1->SetPosition(kFirstYear);
  controls_.UpDown2->SetPosition(1);
  controls_.UpDown3->SetPosition(1);

  keys_->Attach(controls_.Memo1, controls_.UpDown1);
  keys_->Attach(controls_.Memo2, controls_.UpDown2);
  keys_->Attach(controls_.Memo3, controls_.UpDown3);
}

void DateFields::ShowStartDate(const CalendarDate& date) {
  const DateTexts texts = DateFieldTexts(date);
  controls_.Memo1->setText(QString::fromStdString(texts.Year));
  controls_.Memo2->setText(QString::fromStdString(texts.Month));
  controls_.Memo3->setText(QString::fromStdString(texts.Day));
  controls_.UpDown1->SetPosition(date.Year);
  controls_.UpDown2->SetPosition(date.Month);
  LimitDayToMonth(date.Month);
  controls_.UpDown3->SetPosition(date.Day);
}

void DateFields::Step(DateSpinner spinner, UpDown::Direction direction) {
  Show(StepDate(SpinnerDate(), spinner, StepOf(direction)));
}

int DateFields::LimitDayToMonth(int month) {
  const DateStep limited =
      nuvelo::LimitDayToMonth({controls_.UpDown1->Position(), month, controls_.UpDown3->Position()});
  // Only a day that was cut is shown again; the day field is otherwise left as it is.
  if (limited.Date.Day != controls_.UpDown3->Position()) {
    controls_.UpDown3->SetPosition(limited.Date.Day);
    controls_.Memo3->setText(QString::fromStdString(DateFieldTexts(limited.Date).Day));
  }
  const SpinnerRange days = DateSpinnerRange(DateSpinner::Day, limited.DaysInMonth);
  controls_.UpDown3->SetRange(days.Min, days.Max);
  daysInMonth_ = limited.DaysInMonth;
  return daysInMonth_;
}

void DateFields::Choose(const CalendarDate& date) { Show(ChosenDate(date)); }

void DateFields::Choose(std::string_view text) { Show(ChosenDate(text)); }

void DateFields::ShowPopup() {
  const CalendarDate date = SpinnerDate();
  popup_->ShowBelow(controls_.DateButton, QDate(date.Year, date.Month, date.Day));
}

DateTexts DateFields::Texts() const {
  return {FirstLine(controls_.Memo1), FirstLine(controls_.Memo2), FirstLine(controls_.Memo3)};
}

void DateFields::JoinDateCodeText() {
  const DateTexts texts = Texts();
  dateCodeText_ = texts.Year + texts.Month + texts.Day;
}

CalendarDate DateFields::SpinnerDate() const {
  return {controls_.UpDown1->Position(), controls_.UpDown2->Position(), controls_.UpDown3->Position()};
}

void DateFields::Show(const DateStep& step) {
  const SpinnerRange days = DateSpinnerRange(DateSpinner::Day, step.DaysInMonth);
  controls_.UpDown3->SetRange(days.Min, days.Max);
  controls_.UpDown1->SetPosition(step.Date.Year);
  controls_.UpDown2->SetPosition(step.Date.Month);
  controls_.UpDown3->SetPosition(step.Date.Day);
  daysInMonth_ = step.DaysInMonth;
  const DateTexts texts = DateFieldTexts(step.Date);
  controls_.Memo1->setText(QString::fromStdString(texts.Year));
  controls_.Memo2->setText(QString::fromStdString(texts.Month));
  controls_.Memo3->setText(QString::fromStdString(texts.Day));
  JoinDateCodeText();
}

}  // namespace nuvelo
