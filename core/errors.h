#pragma once

#include <stdexcept>
#include <string>

namespace nuvelo {

struct CalcState;

// What the computation cannot do at this date and place: the sun or the moon never reaches the
// altitude of an event, a negative elevation under the dip of the horizon, a division by zero in the
// horizon coordinates. The message names the event, the date and the place in the user's words.
class CalculationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Input that is not a number or lies outside what the program accepts; the message names the field
// and the text.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be created or written; the message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Given: `state`, with its date and place.
// Returned: "2026/06/21、東経 139.7512°、北緯 66.0000°、標高 0 m", to be put in front of a
//   CalculationError's message.
std::string DescribeDateAndPlace(const CalcState& state);

}  // namespace nuvelo
