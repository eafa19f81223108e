#include "core/inputs.h"

#include "core/number_text.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "output/value_format.h"

namespace nuvelo {

void ReadInputs(const PlaceTexts& place, const DateTexts& date, CalcState& state, DayResult& result,
                std::string& dateCodeText) {
  const double longitude = ParseNumber(place.Longitude, "東経（度）");
  const double latitude = ParseNumber(place.Latitude, "北緯（度）");
  const TokyoDatumPlace tokyo = ToTokyoDatum(longitude, latitude);
  state.Observer.Longitude = tokyo.Longitude;
  state.Observer.Latitude = tokyo.Latitude;
  state.Observer.Elevation = ParseNumber(place.Elevation, "標高（ｍ）");

  dateCodeText = date.Year + date.Month + date.Day;
  state.DateCode = ParseNumber(dateCodeText, "年月日");
  state.DayCount = ComputeDayCount(state.DateCode);
  FormatDateLabel(state.DateCode, result);
}

}  // namespace nuvelo
