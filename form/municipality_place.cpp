#include "form/municipality_place.h"

#include "core/errors.h"
#include "text/angle_text.h"

namespace nuvelo {

PlaceTexts MunicipalityPlaceTexts(const Municipality& municipality) {
  return {GeneralDecimalText(municipality.Longitude), GeneralDecimalText(municipality.Latitude), "0"};
}

std::optional<NearestMunicipality> NearestToPlace(const MunicipalityTable& table, const PlaceTexts& typed) {
  const std::optional<double> longitude = ParseAngleText(typed.Longitude);
  const std::optional<double> latitude = ParseAngleText(typed.Latitude);
  if (!longitude || !latitude) return std::nullopt;
  try {
    return table.Nearest(*latitude, *longitude);
  } catch (const InputError&) {
    return std::nullopt;
  }
}

RunMunicipality RunMunicipalityOf(const Municipality& municipality, double distanceKm) {
  return {municipality.Code, municipality.Prefecture, municipality.PlainName, distanceKm};
}

std::optional<RunMunicipality> NearestRunMunicipality(const MunicipalityTable& table, const PlaceTexts& typed) {
  const std::optional<NearestMunicipality> nearest = NearestToPlace(table, typed);
  if (!nearest) return std::nullopt;
  return RunMunicipalityOf(*nearest->Row, nearest->DistanceKm);
}

std::string NearestOfficeNote(const NearestMunicipality& nearest) {
  return nearest.Row->DisplayText + "、" + OfficeDistanceText(*nearest.Row, nearest.DistanceKm);
}

}  // namespace nuvelo
