#pragma once

#include <string>

#include "almanac/places.h"

namespace nuvelo {

// Where and how a run was made, for the files and views that say what their rows came from: the place
// name as the place selector shows it ("東　京　"), the place fields as typed (world geodetic longitude
// and latitude, elevation in metres), the moon-age hour and the decimals mode.
struct RunDescription {
  std::string PlaceName;
  PlaceTexts Place;
  double MoonAgeHour = 12.0;
  bool Decimals = false;
};

}  // namespace nuvelo
