#pragma once

#include <string_view>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// Given: `state` with the place; `dateCodeText`, the eight characters YYYYMMDD of the date;
//   `moonAgeHour` (0, 6, 12 or 18); what happens where an event is `unreached`: an error (Fail, the
//   designed runs) or -1 (NoEvent).
// Returned: in `result`, every field: the date label, the sun's five events, moonrise, moonset and the
//   moon's transit, the moon's age and the tide at `moonAgeHour`, and the solar term or seasonal day
//   that begins on the date.
// Notes: throws InputError when `dateCodeText` is not a number, and CalculationError, naming the date
//   and the place, where the sun or the moon cannot be computed there; the fields written before the
//   error keep their new values.
void ComputeDay(CalcState& state, DayResult& result, std::string_view dateCodeText, double moonAgeHour,
                UnreachedEvent unreached = UnreachedEvent::Fail);

}  // namespace nuvelo
