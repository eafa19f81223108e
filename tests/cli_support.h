#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"

namespace nuvelo::testing_support {

// What nuvelo-cli gave: its exit code and what it wrote to standard output and standard error.
struct CliOutcome {
  int exitCode;
  std::string out;
  std::string err;
};

// nuvelo-cli run in the test's process with `arguments`, its outputs caught.
inline CliOutcome RunCli(std::vector<std::string_view> arguments, bool errIsTerminal = false) {
  std::ostringstream out, err;
  const int code = CliMain(arguments, out, err, errIsTerminal);
  return {code, out.str(), err.str()};
}

// The lines of `text`, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace nuvelo::testing_support
