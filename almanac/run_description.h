#pragma once

#include <optional>
#include <string>

#include "almanac/places.h"

namespace nuvelo {

// The municipality a run's place is (one chosen by name) or lies nearest (a typed place, a built-in
// one), for the files that name it: its 6-digit code, prefecture and name as a sentence writes it
// ("札幌市中央区"), and the distance from the place to its office along the WGS 84 ellipsoid.
struct RunMunicipality {
  std::string Code;
  std::string Prefecture;
  std::string Name;
  double DistanceKm = 0.0;
};

// Where and how a run was made, for the files and views that say what their rows came from: the place
// name as the place selector shows it ("東　京　"), the place fields as typed (world geodetic longitude
// and latitude, elevation in metres), the moon-age hour and the decimals mode, and the municipality of
// the place where it is known (none where the municipality table could not be read).
struct RunDescription {
  std::string PlaceName;
  PlaceTexts Place;
  double MoonAgeHour = 12.0;
  bool Decimals = false;
  std::optional<RunMunicipality> Municipality = std::nullopt;
};

}  // namespace nuvelo
