#include "core/inputs.h"

#include "core/calculation_error.h"
#include "core/number_text.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "output/value_format.h"

namespace nuvelo {

void ReadInputs(const PlaceTexts& place, const DateTexts& date, CalcState& state, DayResult& result,
                std::string& dateCodeText) {
  const double longitude = ParseNumber(place.Longitude, "東経（度）");
  const double latitude = ParseNumber(place.Latitude, "北緯（度）");
  // Beyond the poles there is no place on the earth; the solvers would report a sun that never rises.
  if (latitude < -90.0 || latitude > 90.0) {
    throw InputError("北緯（度）の「" + place.Latitude + "」は -90 から 90 の範囲にありません。");
  }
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
