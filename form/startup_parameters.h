#pragma once

#include <string>
#include <vector>

#include "almanac/places.h"

namespace nuvelo {

// What the command line gives the window at start-up.
struct StartupParameters {
  // The station index, the place name as given, and the world geodetic longitude, latitude and
  // elevation for the spare row. A refused index leaves row 0; refused coordinates leave all three at
  // 0, so that the spare row keeps its table coordinates.
  CommandLinePlace Place;
  // The new 8-byte name of row Place.StationIndex (the place name filled with ideographic spaces and
  // cut to 8 Shift-JIS bytes), or empty when the row keeps its name.
  std::string StationName;
  // One message per problem, in parameter order, each naming the parameter, its text and what the
  // window does without it.
  std::vector<std::string> Problems;
};

// Reads the command-line parameters (without the program name): 1 the row of `table` selected at
// start (an integer, 0 to the last row), 2 a new name for that row, 3 to 5 the longitude, latitude and
// elevation of the spare row (numbers with "." as the decimal point). A parameter counts only when
// every parameter before it is present.
//
// A problem leaves out what it concerns and the rest is read all the same:
// - an index that is not an integer or not a row leaves row 0 selected, and a name then names no row;
// - a name without a Shift-JIS form leaves the row's name;
// - the coordinates are one place: a longitude that is not a number or not above 0 and up to 180 (0
//   or less is how the spare row keeps its own coordinates), a latitude beyond the poles as given or
//   converted to the Tokyo datum, a negative elevation, or a coordinate that is not a number leaves
//   all three unused;
// - parameters after the fifth are not used.
StartupParameters ReadStartupParameters(const std::vector<std::string>& parameters, const StationTableRows& table);

}  // namespace nuvelo
