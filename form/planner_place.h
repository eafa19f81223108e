#pragma once

#include "almanac/places.h"
#include "form/saved_places.h"
#include "planner/targets.h"

namespace nuvelo {

// The observer of the planner from the place fields as typed (world geodetic degrees, decimal or
// degrees, minutes and seconds, and the elevation as the eye's height in metres). Throws InputError
// naming the field and its text where one cannot be read.
GroundPoint GroundPointOfPlace(const PlaceTexts& place);

// A saved target (its fields as the place fields hold them, the elevation the height of its top) as the
// planner takes it. Throws InputError as GroundPointOfPlace.
Target TargetOfSaved(const SavedPlace& saved);

}  // namespace nuvelo
