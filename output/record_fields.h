#pragma once

#include <string_view>
#include <vector>

namespace nuvelo {

// A value without the ASCII blanks around it.
std::string_view WithoutPadding(std::string_view value);

// The records of a run's RecordText (each ended by a single CR), each as its 22 values without the
// blanks that pad them, an empty value where the record shows a star marker (no event).
std::vector<std::vector<std::string_view>> RecordValues(std::string_view recordText);

}  // namespace nuvelo
