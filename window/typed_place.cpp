#include "window/typed_place.h"

#include <QLineEdit>
#include <optional>
#include <string>

#include "form/place_fields.h"

namespace nuvelo {

namespace {

void ShowText(QLineEdit* field, std::optional<std::string> (*rule)(std::string_view)) {
  const std::optional<std::string> decimal = rule(field->text().toStdString());
  if (!decimal) return;
  field->setText(QString::fromStdString(*decimal));
  field->setCursorPosition(0);
}

}  // namespace

void ShowDecimalPlace(QLineEdit* longitude, QLineEdit* latitude, QLineEdit* elevation) {
  ShowText(longitude, AngleFieldText);
  ShowText(latitude, AngleFieldText);
  ShowText(elevation, ElevationFieldText);
}

}  // namespace nuvelo
