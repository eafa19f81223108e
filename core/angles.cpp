#include "core/angles.h"

#include <cmath>

namespace nuvelo {

double SinDegrees(double x) { return std::sin(x * kRadiansPerDegree); }
double CosDegrees(double x) { return std::cos(x * kRadiansPerDegree); }
double TanDegrees(double x) { return std::tan(x * kRadiansPerDegree); }

double ArcTanDegrees(double x) { return std::atan(x) / kRadiansPerDegree; }

std::optional<double> ArcSinDegrees(double x) {
  const double c = 1.0 - x * x;
  if (!(c >= 0.0)) return std::nullopt;
  return std::atan2(x, std::sqrt(c)) / kRadiansPerDegree;
}

std::optional<double> ArcCosDegrees(double x) {
  const double c = 1.0 - x * x;
  if (!(c >= 0.0)) return std::nullopt;
  return std::atan2(std::sqrt(c), x) / kRadiansPerDegree;
}

}  // namespace nuvelo
