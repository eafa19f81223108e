#include "window/display_check.h"

#include <cstdlib>

namespace nuvelo {

namespace {

bool NeedsDisplayServer(std::string_view entry) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  return name == "xcb" || name.starts_with("wayland");
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

bool LacksDisplay(std::string_view platform, std::string_view display, std::string_view waylandDisplay) {
  if (!display.empty() || !waylandDisplay.empty()) return false;
  // No platform named: Qt picks X11 or Wayland on Linux.
  if (platform.empty()) return true;
  while (!platform.empty()) {
    const std::size_t end = platform.find(';');
    const std::string_view entry = platform.substr(0, end);
    if (!entry.empty() && !NeedsDisplayServer(entry)) return false;
    platform = end == std::string_view::npos ? std::string_view() : platform.substr(end + 1);
  }
  return true;
}

bool LacksDisplay(int argc, const char* const* argv) {
#if defined(__linux__)
  std::string_view platform = Variable("QT_QPA_PLATFORM");
  // Qt takes "-platform name" on the command line before the variable.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") platform = argv[i + 1];
  }
  return LacksDisplay(platform, Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"));
#else
  (void)argc;
  (void)argv;
  return false;
#endif
}

}  // namespace nuvelo
