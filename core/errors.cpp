#include "core/errors.h"

#include <cmath>
#include <cstdio>

#include "core/calc_state.h"
#include "core/time_base.h"

namespace nuvelo {

std::string DescribeDateAndPlace(const CalcState& state) {
  const CalendarDate date = DecodeDateCode(state.DateCode);
  char text[200];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d（東経 %.4f°、北緯 %.4f°、標高 %g m）", date.Year, date.Month,
                date.Day, state.Observer.Longitude, state.Observer.Latitude, state.Observer.Elevation);
  return text;
}

}  // namespace nuvelo
