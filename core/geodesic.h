#pragma once

namespace nuvelo {

// The shortest path between two points on the WGS 84 ellipsoid.
struct WorldGeodesic {
  double DistanceMetres;  // along the ellipsoid's surface
  double Azimuth;         // at the first point towards the second, degrees from north through east, [0, 360)
  double FinalAzimuth;    // the path's direction on arrival at the second point, degrees, [0, 360)
};

// Given: a point's `latitude` and `longitude`, degrees.
// Returned: nothing when it lies on the earth: a latitude within -90..90 and a finite longitude.
// Notes: throws InputError naming both numbers for anything else (NaN and infinities too).
void CheckWorldPoint(double latitude, double longitude);

// The geodesic from one point to another on the WGS 84 ellipsoid, solved to the round-off of a double
// (nanometres), for any two points including antipodal ones.
// Given: `latitude1`, `longitude1`, the first point, world geodetic degrees north and east;
//   `latitude2`, `longitude2`, the second point, the same.
// Returned: its length and the azimuths at both ends; for two equal points 0 m, and azimuths that mean
//   nothing (0 or 180).
// Notes: throws InputError, as CheckWorldPoint, for a point that is not on the earth, where the result
//   would be NaN.
WorldGeodesic WorldGeodesicBetween(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace nuvelo
