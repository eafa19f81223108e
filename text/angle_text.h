#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvelo {

// An angle typed by a user, in degrees: decimal degrees ("35.6575", "-135.5") or degrees, minutes and
// seconds with marks or blanks between them ("35°39′27″", "35°39'27\"", "35 39 27", "35度39分27秒",
// "35°39.45′", "35 39"). A sign may lead; full-width digits, points and blanks are read like their
// ASCII forms. Only the last part may have a fraction; minutes and seconds are below 60; the parts
// come in the order degrees, minutes, seconds. Nothing when the text is none of these.
std::optional<double> ParseAngleText(std::string_view text);

// An elevation typed by a user, in metres: a decimal number ("12", "12.5", "-3"), full-width digits,
// points, signs and blanks read like their ASCII forms, with an optional unit "m" or "ｍ" after it
// ("１２．５ｍ", "5 m"). Nothing when the text is no such number, an empty text included.
std::optional<double> ParseElevationText(std::string_view text);

// Decimal degrees as a place field holds them: at most 7 decimals (about 1 cm on the ground), no
// trailing zeros ("35.6575", "139", "-0.5").
std::string DecimalDegreesText(double degrees);

}  // namespace nuvelo
