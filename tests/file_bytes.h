#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace nuvelo::testing_support {

// The bytes of a file, or "<missing>" when it cannot be read (so that a comparison with expected
// bytes fails visibly rather than matching an empty file).
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a reference export file in tests/fixtures.
inline std::string FixtureBytes(const std::string& name) {
  return FileBytes(std::filesystem::path(NUVELO_FIXTURE_DIR) / name);
}

}  // namespace nuvelo::testing_support
