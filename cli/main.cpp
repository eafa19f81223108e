#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"
#include "output/export_file.h"

int main(int argc, char** argv) {
  nuvelo::InstallExportSignalCleanup();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return nuvelo::CliMain(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
