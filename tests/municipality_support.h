#pragma once

#include "municipalities/municipality_table.h"

namespace nuvelo::testing_support {

// The built-in municipality table, read once for the test program.
inline const MunicipalityTable& BuiltInTable() {
  static const MunicipalityTable table = BuiltInMunicipalityTable();
  return table;
}

}  // namespace nuvelo::testing_support
