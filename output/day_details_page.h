#pragma once

#include <vector>

#include "core/calc_state.h"
#include "core/day_result.h"
#include "output/day_details_text.h"

namespace nuvelo {

// Given: `place`, the observer on the day's date (a copy: the details search dates around it), `day`, the
//   day's results, and `moonAgeHour`, the run's hour of the moon's age.
// Returned: the lines of the day's detail page: its events, twilights, golden and blue hours, day length,
//   dark hours, the moon's lit fraction, the almanac's events of the date (DayDetailsLines), then its 暦注
//   (RekichuLines).
std::vector<DetailLine> DayDetailsPageLines(CalcState place, const DayResult& day, double moonAgeHour);

}  // namespace nuvelo
