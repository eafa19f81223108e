#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"
#include "files/atomic_file.h"

int main(int argc, char** argv) {
  nuvelo::InstallExportSignalCleanup();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // The terminal's character set comes from the user's locale; only the character classes are taken
  // from it, so numbers are read and written as always.
  std::optional<std::string> terminal;
  if (::isatty(STDOUT_FILENO) == 1) {
    std::setlocale(LC_CTYPE, "");
    terminal = ::nl_langinfo(CODESET);
  }
  return nuvelo::CliMain(arguments, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, terminal);
}
