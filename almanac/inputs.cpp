#include "almanac/inputs.h"

#include <cstdio>

#include "almanac/date_label.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "text/number_text.h"

namespace nuvelo {

void ReadInputs(const PlaceTexts& place, const DateTexts& date, CalcState& state, DayResult& result,
                std::string& dateCodeText) {
  const double longitude = ParseNumber(place.Longitude, "東経（度）");
  const double latitude = ParseNumber(place.Latitude, "北緯（度）");
  const double elevation = ParseNumber(place.Elevation, "標高（ｍ）");
  // A longitude beyond half a turn names no place; the sidereal time would carry it into times past 24 h.
  if (longitude < -180.0 || longitude > 180.0) {
    throw InputError("東経（度）の「" + place.Longitude + "」は -180 から 180 の範囲にありません。");
  }
  // Beyond the poles there is no place on the earth; the solvers would report a sun that never rises.
  if (latitude < -90.0 || latitude > 90.0) {
    throw InputError("北緯（度）の「" + place.Latitude + "」は -90 から 90 の範囲にありません。");
  }
  // The datum conversion moves a latitude close to a pole beyond it; the limit holds for the value
  // that is computed with as well.
  const TokyoDatumPlace tokyo = ToTokyoDatum(longitude, latitude);
  if (tokyo.Latitude < -90.0 || tokyo.Latitude > 90.0) {
    char converted[32];
    std::snprintf(converted, sizeof converted, "%.4f", tokyo.Latitude);
    throw InputError("北緯（度）の「" + place.Latitude + "」は日本測地系に換算すると " + converted +
                     " 度になり、-90 から 90 の範囲を超えます。");
  }
  if (elevation < 0.0) {
    throw InputError("標高（ｍ）の「" + place.Elevation + "」は負の値です。標高は 0 以上で指定してください。");
  }
  state.Observer.Longitude = tokyo.Longitude;
  state.Observer.Latitude = tokyo.Latitude;
  state.Observer.Elevation = elevation;

  dateCodeText = date.Year + date.Month + date.Day;
  state.DateCode = ParseNumber(dateCodeText, "年月日");
  state.DayCount = ComputeDayCount(state.DateCode);
  FormatDateLabel(state.DateCode, result);
}

}  // namespace nuvelo
