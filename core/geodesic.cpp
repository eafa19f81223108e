#include "core/geodesic.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <cstdio>

#include "core/errors.h"

namespace nuvelo {

void CheckWorldPoint(double latitude, double longitude) {
  if (std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0) return;
  char text[160];
  std::snprintf(text, sizeof text, "緯度 %g°、経度 %g° は地球上の点ではありません（緯度は -90〜90°）。", latitude,
                longitude);
  throw InputError(text);
}

namespace {

// An azimuth of -180..180 as 0..360.
double FullCircle(double azimuth) { return azimuth < 0.0 ? azimuth + 360.0 : azimuth; }

}  // namespace

WorldGeodesic WorldGeodesicBetween(double latitude1, double longitude1, double latitude2, double longitude2) {
  CheckWorldPoint(latitude1, longitude1);
  CheckWorldPoint(latitude2, longitude2);
  double metres = 0.0;
  double azimuth1 = 0.0;
  double azimuth2 = 0.0;
  GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres, azimuth1, azimuth2);
  return {metres, FullCircle(azimuth1), FullCircle(azimuth2)};
}

}  // namespace nuvelo
