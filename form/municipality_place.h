#pragma once

#include <optional>
#include <string>

#include "almanac/places.h"
#include "almanac/run_description.h"
#include "municipalities/municipality_table.h"

namespace nuvelo {

// The place fields a chosen municipality fills: its office's world geodetic longitude and latitude,
// the table's numbers as they are ("137.9720169"), and elevation "0" (the table holds no heights; the
// user may type one).
PlaceTexts MunicipalityPlaceTexts(const Municipality& municipality);

// The municipality whose office lies nearest the place of `typed` (world geodetic longitude and
// latitude, as typed: decimal degrees or degrees, minutes and seconds).
// Returned: the row and the distance; nothing when a field holds no angle or the point is not on the
//           earth, as while the user is still typing.
std::optional<NearestMunicipality> NearestToPlace(const MunicipalityTable& table, const PlaceTexts& typed);

// What the files of a run say of a municipality: its code, prefecture, name as a sentence writes it,
// and `distanceKm` from the run's place to its office (0 for a municipality chosen by name, whose
// office is the place).
RunMunicipality RunMunicipalityOf(const Municipality& municipality, double distanceKm = 0.0);

// RunMunicipalityOf the municipality nearest the place of `typed` (NearestToPlace); nothing where
// NearestToPlace gives nothing.
std::optional<RunMunicipality> NearestRunMunicipality(const MunicipalityTable& table, const PlaceTexts& typed);

// What a place's tooltip and the day's details say of where it lies: the nearest municipality with its
// prefecture, then its office and the distance: "松本市（長野県）、松本市役所から 2.3 km".
std::string NearestOfficeNote(const NearestMunicipality& nearest);

}  // namespace nuvelo
