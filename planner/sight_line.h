#pragma once

#include "planner/targets.h"

namespace nuvelo {

// The surveyors' coefficient of terrestrial refraction: the ray from a distant summit bends with a
// radius of 1 / 0.13 times the earth's, so the earth seems flatter by that share.
inline constexpr double kTerrestrialRefraction = 0.13;

// A target seen from an observer.
struct SightLine {
  double DistanceMetres = 0.0;  // along the WGS 84 ellipsoid
  double Azimuth = 0.0;         // towards the target, degrees from north through east
  // The apparent elevation angle of the target's top above the observer's horizontal plane, degrees:
  // the height difference over the distance, lowered by the earth's curvature and raised by the
  // terrestrial refraction.
  double Altitude = 0.0;
  // The target's top lies below the observer's horizon, hidden by the curvature of the earth (with the
  // same refraction); Altitude then says where it would stand.
  bool Hidden = false;
};

// The line of sight from `observer` (eye height) to the top of `target`.
// Given:    observer, target   world geodetic degrees and heights above sea level in metres
// Returned: the geodesic distance and azimuth (GeographicLib on WGS 84), and the apparent altitude on
//           a sphere of the ellipsoid's radius of curvature in the direction of the target, enlarged
//           by 1 / (1 − kTerrestrialRefraction) for the bending of the ray.
// Notes:    throws InputError when the target lies within a metre of the observer (no direction to
//           it), or for a point that is not on the earth (CheckWorldPoint).
SightLine SightLineTo(const GroundPoint& observer, const Target& target);

// The radius of curvature of the WGS 84 ellipsoid at `latitude` in the direction `azimuth`
// (degrees), metres.
double EarthRadiusTowards(double latitude, double azimuth);

}  // namespace nuvelo
