#include "window/field_look.h"

#include <QFontMetrics>
#include <QLineEdit>

#include "ui_sun_moon.h"

namespace nuvelo {

namespace {

enum class FieldLook { Value, Heading, SolarTerm };

struct FieldLookRow {
  QLineEdit* Ui::TForm1::*Field;
  FieldLook Look;
};

// Every text field of the main window and its look.
// clang-format off
constexpr FieldLookRow kFieldLooks[] = {
    // The date: year, month, day.
    {&Ui::TForm1::Memo1, FieldLook::Value},
    {&Ui::TForm1::Memo2, FieldLook::Value},
    {&Ui::TForm1::Memo3, FieldLook::Value},
    // The place: longitude, latitude, elevation.
    {&Ui::TForm1::Memo4, FieldLook::Value},
    {&Ui::TForm1::Memo5, FieldLook::Value},
    {&Ui::TForm1::Memo6, FieldLook::Value},
    // The sun: sunrise, sunset, dawn, dusk (time and azimuth) and its transit (time and altitude).
    {&Ui::TForm1::Memo7, FieldLook::Value},
    {&Ui::TForm1::Memo8, FieldLook::Value},
    {&Ui::TForm1::Memo9, FieldLook::Value},
    {&Ui::TForm1::Memo10, FieldLook::Value},
    {&Ui::TForm1::Memo11, FieldLook::Value},
    {&Ui::TForm1::Memo12, FieldLook::Value},
    {&Ui::TForm1::Memo13, FieldLook::Value},
    {&Ui::TForm1::Memo14, FieldLook::Value},
    {&Ui::TForm1::Memo15, FieldLook::Value},
    {&Ui::TForm1::Memo16, FieldLook::Value},
    // The moon: moonrise, moonset (time and azimuth), its transit (time and altitude), its age and the
    // tide.
    {&Ui::TForm1::Memo17, FieldLook::Value},
    {&Ui::TForm1::Memo18, FieldLook::Value},
    {&Ui::TForm1::Memo19, FieldLook::Value},
    {&Ui::TForm1::Memo20, FieldLook::Value},
    {&Ui::TForm1::Memo21, FieldLook::Value},
    {&Ui::TForm1::Memo22, FieldLook::Value},
    {&Ui::TForm1::Memo23, FieldLook::Value},
    {&Ui::TForm1::Memo28, FieldLook::Value},
    // Place and date of the day shown, and the solar term that begins on it.
    {&Ui::TForm1::Memo24, FieldLook::Heading},
    {&Ui::TForm1::Memo26, FieldLook::SolarTerm},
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

void ApplyFieldLook(Ui::TForm1& ui) {
  const QFont valueFont = DesignFont(kFixedFont, 13);
  for (const FieldLookRow& row : kFieldLooks) {
    QLineEdit* field = ui.*row.Field;
    switch (row.Look) {
      case FieldLook::Value:
        field->setFont(valueFont);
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
}

}  // namespace nuvelo
