#include "core/observer_geometry.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"

namespace nuvelo {

double ObliquityDeg(double T) { return 23.439291 - 0.000130042 * T; }

double LocalSiderealDeg(double T, double f, double longitude) {
  return NormalizeDegrees(325.4606 + 360.007700536 * T + 0.00000003879 * T * T + 360.0 * f + longitude);
}

double HorizonDipDeg(double elevation) {
  if (!(elevation >= 0.0)) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "標高 %g m は負の値のため、地平線の伏角を計算できません。標高は 0 以上で入力してください。",
                  elevation);
    throw CalculationError(text);
  }
  return kDipPerRootMetre * std::sqrt(elevation);
}

double RefractionDeg() { return kHorizontalRefraction; }

double AltitudeRefractionDeg(double h) {
  if (h + 4.4 == 0.0) {
    throw CalculationError("高度を計算できません：大気差の式が 0 で割られました（幾何学的高度 -4.4°）。");
  }
  const double hPrime = h + 8.6 / (h + 4.4);
  return 0.0167 / TanDegrees(hPrime);
}

std::optional<EquatorialPosition> EclipticToEquatorial(double lambda, double beta, double epsilon) {
  const double x = CosDegrees(beta) * CosDegrees(lambda);
  const double y = CosDegrees(beta) * SinDegrees(lambda) * CosDegrees(epsilon) - SinDegrees(beta) * SinDegrees(epsilon);
  const double z = CosDegrees(beta) * SinDegrees(lambda) * SinDegrees(epsilon) + SinDegrees(beta) * CosDegrees(epsilon);
  const double xy = std::sqrt(x * x + y * y);
  if (x == 0.0 || xy == 0.0) return std::nullopt;
  double alpha = ArcTanDegrees(y / x);
  if (x < 0.0) alpha += 180.0;
  return EquatorialPosition{NormalizeDegrees(alpha), ArcTanDegrees(z / xy)};
}

std::optional<double> GeometricAltitudeDeg(double delta, double phi, double hourAngle) {
  return ArcSinDegrees(SinDegrees(delta) * SinDegrees(phi) +
                       CosDegrees(delta) * CosDegrees(phi) * CosDegrees(hourAngle));
}

HorizontalPosition AzimuthAndAltitude(double delta, double phi, double hn, double hd) {
  const double n = -CosDegrees(delta) * SinDegrees(hn);
  const double d = SinDegrees(delta) * CosDegrees(phi) - CosDegrees(delta) * SinDegrees(phi) * CosDegrees(hd);
  if (d == 0.0) {
    throw CalculationError("方位を計算できません：天体がちょうど東西の方向にあり、方位の式が 0 で割られました。");
  }
  double azimuth = ArcTanDegrees(n / d);
  if (d < 0.0) azimuth += 180.0;
  if (azimuth < 0.0) azimuth += 360.0;

  const auto h = GeometricAltitudeDeg(delta, phi, hd);
  if (!h) {
    throw CalculationError("高度を計算できません：天体が天頂にあり、高度の式が定義域を外れました。");
  }
  return {azimuth, *h + AltitudeRefractionDeg(*h)};
}

TokyoDatumPlace ToTokyoDatum(double longitudeWgs, double latitudeWgs) {
  return {1.000083049 * longitudeWgs + 0.000046047 * latitudeWgs - 0.010041,
          1.00010696 * latitudeWgs - 0.000017467 * longitudeWgs - 0.0046024};
}

}  // namespace nuvelo
