#include "core/calculation_error.h"

#include <cmath>
#include <cstdio>

#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

std::string DescribeDateAndPlace(const CalcState& state) {
  const long code = std::lround(state.DateCode);
  char text[200];
  std::snprintf(text, sizeof text, "%04ld/%02ld/%02ld（東経 %.4f°、北緯 %.4f°、標高 %g m）", code / 10000,
                code / 100 % 100, code % 100, state.Observer.Longitude, state.Observer.Latitude,
                state.Observer.Elevation);
  return text;
}

float StoreResult(double value, const char* what) {
  if (!std::isfinite(value)) {
    throw CalculationError(std::string(what) + "を計算できません：計算結果が数値になりませんでした。");
  }
  return static_cast<float>(value);
}

}  // namespace nuvelo
