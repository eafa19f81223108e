#include "almanac/day_pipeline.h"

#include "almanac/date_label.h"
#include "calendar/moon_age.h"
#include "calendar/solar_terms.h"
#include "core/errors.h"
#include "core/time_base.h"
#include "moon/moon_events.h"
#include "sun/sun_events.h"
#include "text/number_text.h"

namespace nuvelo {

void ComputeDay(CalcState& state, DayResult& result, std::string_view dateCodeText, double moonAgeHour,
                UnreachedEvent unreached) {
  state.DateCode = ParseNumber(dateCodeText, "日付コード");
  FormatDateLabel(state.DateCode, result);
  state.DayCount = ComputeDayCount(state.DateCode);
  try {
    ComputeSunEvents(state, result, unreached);
    ComputeMoonEvents(state, result, unreached);
    ComputeMoonAge(state, result, moonAgeHour);
    ComputeTideName(state, result, moonAgeHour);
    DetectSolarTerm(state, result);
  } catch (const CalculationError& error) {
    // The solvers name the event; the date and the place are added here, once.
    throw CalculationError(DescribeDateAndPlace(state) + "：" + error.what());
  }
}

}  // namespace nuvelo
