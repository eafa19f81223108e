#include "form/planner_place.h"

#include <optional>
#include <string>

#include "core/errors.h"
#include "text/angle_text.h"

namespace nuvelo {

namespace {

double Read(const std::optional<double>& value, const char* field, const std::string& text) {
  if (!value) throw InputError(std::string(field) + "「" + text + "」を数値として読めません。");
  return *value;
}

}  // namespace

GroundPoint GroundPointOfPlace(const PlaceTexts& place) {
  GroundPoint point;
  point.Longitude = Read(ParseAngleText(place.Longitude), "経度", place.Longitude);
  point.Latitude = Read(ParseAngleText(place.Latitude), "緯度", place.Latitude);
  point.Height = Read(ParseElevationText(place.Elevation), "標高", place.Elevation);
  return point;
}

Target TargetOfSaved(const SavedPlace& saved) { return {saved.Name, GroundPointOfPlace(saved.Place)}; }

}  // namespace nuvelo
