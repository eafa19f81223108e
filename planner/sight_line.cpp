#include "planner/sight_line.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/angles.h"
#include "core/errors.h"
#include "core/geodesic.h"

namespace nuvelo {

namespace {

// WGS 84: the semi-major axis in metres and the flattening.
constexpr double kEquatorialRadius = 6378137.0;
constexpr double kFlattening = 1.0 / 298.257223563;
// Closer than this the target has no direction from the observer.
constexpr double kLeastDistanceMetres = 1.0;

}  // namespace

double EarthRadiusTowards(double latitude, double azimuth) {
  const double e2 = kFlattening * (2.0 - kFlattening);
  const double s = SinDegrees(latitude);
  const double w = 1.0 - e2 * s * s;
  const double meridian = kEquatorialRadius * (1.0 - e2) / (w * std::sqrt(w));
  const double primeVertical = kEquatorialRadius / std::sqrt(w);
  const double c = CosDegrees(azimuth);
  const double n = SinDegrees(azimuth);
  return 1.0 / (c * c / meridian + n * n / primeVertical);
}

SightLine SightLineTo(const GroundPoint& observer, const Target& target) {
  const WorldGeodesic path =
      WorldGeodesicBetween(observer.Latitude, observer.Longitude, target.Point.Latitude, target.Point.Longitude);
  if (path.DistanceMetres < kLeastDistanceMetres) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "目標「%s」が観測地と同じ位置にあるため、方位と高度が決まりません（距離 %.2f m）。"
                  "観測地か目標の位置を確かめてください。",
                  target.Name.c_str(), path.DistanceMetres);
    throw InputError(text);
  }
  // On a sphere of the effective radius the ray runs straight: the observer at r0 and the target's top
  // at r1 from its centre, an angle theta apart.
  const double radius = EarthRadiusTowards(observer.Latitude, path.Azimuth) / (1.0 - kTerrestrialRefraction);
  const double theta = path.DistanceMetres / radius;
  const double r0 = radius + observer.Height;
  const double r1 = radius + target.Point.Height;
  SightLine line;
  line.DistanceMetres = path.DistanceMetres;
  line.Azimuth = path.Azimuth;
  line.Altitude = std::atan2(r1 * std::cos(theta) - r0, r1 * std::sin(theta)) / kRadiansPerDegree;
  // Hidden when the ray grazes the sphere between the two: the angles from each point to its horizon
  // do not reach each other. A height below sea level has no horizon of its own.
  const auto toHorizon = [radius](double r) { return r > radius ? std::acos(radius / r) : 0.0; };
  line.Hidden = theta > toHorizon(r0) + toHorizon(r1);
  return line;
}

}  // namespace nuvelo
