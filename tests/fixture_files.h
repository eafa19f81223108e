#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace nuvelo::testing_support {

// The bytes of a reference export file in tests/fixtures.
inline std::string FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nuvelo::testing_support
