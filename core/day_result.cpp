#include "core/day_result.h"

#include <cmath>

#include "core/errors.h"

namespace nuvelo {

float StoreResult(double value, std::string_view what) {
  if (!std::isfinite(value)) {
    throw CalculationError(std::string(what) + "を計算できません：計算結果が数値になりませんでした。");
  }
  return static_cast<float>(value);
}

}  // namespace nuvelo
