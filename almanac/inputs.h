#pragma once

#include <string>

#include "almanac/places.h"
#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// The texts of the date fields: the year in four digits, month and day in two.
struct DateTexts {
  std::string Year;
  std::string Month;
  std::string Day;
};

// Given: the place and date fields' texts.
// Returned: in `state`, the entered world geodetic longitude and latitude converted to the Tokyo datum,
//   the elevation, DateCode and DayCount; `dateCodeText`, the three date texts joined; in `result`,
//   DateLabel with Year, Month and Day.
// Notes: nothing is changed unless every place field is usable: throws InputError naming the field and
//   its text when a place field is not a number, the longitude lies outside -180 to 180, the latitude
//   (as typed, or converted to the Tokyo datum) beyond the poles, or the elevation below 0.
void ReadInputs(const PlaceTexts& place, const DateTexts& date, CalcState& state, DayResult& result,
                std::string& dateCodeText);

}  // namespace nuvelo
