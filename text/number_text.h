#pragma once

#include <string_view>

namespace nuvelo {

// The real number written in `text`: an optional sign, digits with an optional decimal point ("."),
// an optional exponent, with blanks allowed before and after. Anything else (an empty text, a
// comma, "inf", "nan", a number too large for a double) throws InputError naming `field` and the text.
double ParseNumber(std::string_view text, std::string_view field);

}  // namespace nuvelo
