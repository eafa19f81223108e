#pragma once

#include <string_view>

namespace nuvelo {

// A constellation by the IAU's three-letter abbreviation and its Japanese name.
struct Constellation {
  std::string_view Abbreviation;  // "Sgr"
  std::string_view Name;          // "いて座"
};

// The constellation whose IAU boundaries hold the direction `direction` (a GCRS unit vector).
// Given: the direction, turned to the mean equator and equinox of B1875.0 (IAU 2006 precession, eraPmat06),
// the epoch on which the boundaries run along hour circles and parallels.
// Returned: the constellation of the first boundary row whose lower declination lies at or below the
// direction's and whose span of right ascension holds it, the rows ordered from north to south as the
// published table gives them (the Roman (1987) table of the boundaries Delporte drew for the IAU in 1930).
Constellation ConstellationOf(const double direction[3]);

}  // namespace nuvelo
