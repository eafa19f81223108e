#include "form/place_fields.h"

#include "almanac/places.h"
#include "core/errors.h"
#include "text/angle_text.h"
#include "text/number_text.h"

namespace nuvelo {

namespace {

bool ReadsAsNumber(std::string_view text) {
  try {
    ParseNumber(text, "");
    return true;
  } catch (const InputError&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> AngleFieldText(std::string_view typed) {
  if (ReadsAsNumber(typed)) return std::nullopt;
  const std::optional<double> degrees = ParseAngleText(typed);
  if (!degrees) return std::nullopt;
  return DecimalDegreesText(*degrees);
}

std::optional<std::string> ElevationFieldText(std::string_view typed) {
  if (ReadsAsNumber(typed)) return std::nullopt;
  const std::optional<double> metres = ParseElevationText(typed);
  if (!metres) return std::nullopt;
  return GeneralDecimalText(*metres);
}

}  // namespace nuvelo
