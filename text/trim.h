#pragma once

#include <string_view>

namespace nuvelo {

// Which blanks Trim takes off: ASCII spaces and tabs; with WithIdeographic the ideographic space "　"
// (U+3000, as typed in a Japanese name or field) as well.
enum class Blanks { Ascii, WithIdeographic };

// `text` without the blanks at its two ends; the blanks inside stay.
std::string_view Trim(std::string_view text, Blanks blanks = Blanks::Ascii);

}  // namespace nuvelo
