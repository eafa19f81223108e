#pragma once

#include <string>
#include <vector>

#include "core/day_result.h"

namespace nuvelo {

// The run's dates as a table for a person at a terminal: a line of the grid's headers, then one line
// per date with the grid's texts (with or without decimals), each column as wide on the screen as its
// widest text (a kanji or a full-width character takes two columns), names centred and numbers to the
// right, two blanks between columns. Every line is as wide on the screen as the others and ends with
// LF. UTF-8.
std::string RunTableText(const std::vector<DayResult>& days, bool decimals);

}  // namespace nuvelo
