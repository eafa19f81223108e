#include "window/field_look.h"

#include <QFontMetrics>
#include <QLineEdit>

#include "ui_input_panel.h"
#include "ui_result_fields.h"

namespace nuvelo {

namespace {

enum class FieldLook { Value, Heading, SolarTerm };

template <typename Form>
struct FieldLookRow {
  QLineEdit* Form::*Field;
  FieldLook Look;
};

// Every text field of the main window and its look.
// clang-format off
constexpr FieldLookRow<Ui::InputPanel> kInputLooks[] = {
    // The date: year, month, day.
    {&Ui::InputPanel::Memo1, FieldLook::Value},
    {&Ui::InputPanel::Memo2, FieldLook::Value},
    {&Ui::InputPanel::Memo3, FieldLook::Value},
    // The place: longitude, latitude, elevation.
    {&Ui::InputPanel::Memo4, FieldLook::Value},
    {&Ui::InputPanel::Memo5, FieldLook::Value},
    {&Ui::InputPanel::Memo6, FieldLook::Value},
};
constexpr FieldLookRow<Ui::ResultFields> kResultLooks[] = {
    // The sun: sunrise, sunset, dawn, dusk (time and azimuth) and its transit (time and altitude).
    {&Ui::ResultFields::Memo7, FieldLook::Value},
    {&Ui::ResultFields::Memo8, FieldLook::Value},
    {&Ui::ResultFields::Memo9, FieldLook::Value},
    {&Ui::ResultFields::Memo10, FieldLook::Value},
    {&Ui::ResultFields::Memo11, FieldLook::Value},
    {&Ui::ResultFields::Memo12, FieldLook::Value},
    {&Ui::ResultFields::Memo13, FieldLook::Value},
    {&Ui::ResultFields::Memo14, FieldLook::Value},
    {&Ui::ResultFields::Memo15, FieldLook::Value},
    {&Ui::ResultFields::Memo16, FieldLook::Value},
    // The moon: moonrise, moonset (time and azimuth), its transit (time and altitude), its age and the
    // tide.
    {&Ui::ResultFields::Memo17, FieldLook::Value},
    {&Ui::ResultFields::Memo18, FieldLook::Value},
    {&Ui::ResultFields::Memo19, FieldLook::Value},
    {&Ui::ResultFields::Memo20, FieldLook::Value},
    {&Ui::ResultFields::Memo21, FieldLook::Value},
    {&Ui::ResultFields::Memo22, FieldLook::Value},
    {&Ui::ResultFields::Memo23, FieldLook::Value},
    {&Ui::ResultFields::Memo28, FieldLook::Value},
    // Place and date of the day shown, and the solar term that begins on it.
    {&Ui::ResultFields::Memo24, FieldLook::Heading},
    {&Ui::ResultFields::Memo26, FieldLook::SolarTerm},
};
// clang-format on

// The longest texts of the heading and of the solar-term field.
const QString kWidestHeading = QStringLiteral("富士山頂 2000/12/28 （水）");
const QString kWidestSolarTerm = QStringLiteral("大寒 (時刻：23:59:59)");

// Room left beside the longest text, for the field's own margins.
constexpr int kTextRoom = 12;

}  // namespace

QFont DesignFont(const QString& family, int pixels, bool bold) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

namespace {

void ApplyLook(QLineEdit* field, FieldLook look) {
  switch (look) {
    case FieldLook::Value:
      field->setFont(DesignFont(kFixedFont, 13));
      field->setAlignment(Qt::AlignCenter);
      break;
    case FieldLook::Heading:
      field->setFont(DesignFont(kProportionalFont, 21, true));
      field->setFrame(false);
      field->setStyleSheet(QStringLiteral("QLineEdit { background-color: #00ff00; }"));
      field->setMinimumWidth(field->fontMetrics().horizontalAdvance(kWidestHeading) + kTextRoom);
      break;
    case FieldLook::SolarTerm:
      field->setFont(DesignFont(kProportionalFont, 16));
      field->setFrame(false);
      field->setMinimumWidth(field->fontMetrics().horizontalAdvance(kWidestSolarTerm) + kTextRoom);
      break;
  }
}

}  // namespace

void ApplyFieldLook(Ui::InputPanel& inputs, Ui::ResultFields& results) {
  for (const auto& row : kInputLooks) ApplyLook(inputs.*row.Field, row.Look);
  for (const auto& row : kResultLooks) ApplyLook(results.*row.Field, row.Look);
}

}  // namespace nuvelo
