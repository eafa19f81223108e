#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return nuvelo::CliMain(arguments, std::cout, std::cerr);
}
