#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvelo {

// What a place field of the window holds once the user has typed into it (on Enter, on leaving the
// field, and before a run reads it), as the place dialog reads the same texts.
//
// A longitude or latitude typed in degrees, minutes and seconds or with full-width digits ("141°21′",
// "141 21 0", "141度21分", "１４１．３５") becomes its decimal degrees ("141.35"); an elevation with
// full-width digits or a unit ("１２", "12 m") its metres ("12"). Nothing when the text is to stay as
// typed: a decimal number the run reads as it is (" 35.657694" keeps its blank), or a text that is no
// angle or elevation at all, which the run then reports as typed.
std::optional<std::string> AngleFieldText(std::string_view typed);
std::optional<std::string> ElevationFieldText(std::string_view typed);

}  // namespace nuvelo
