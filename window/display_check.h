#pragma once

#include <string>
#include <string_view>

namespace nuvelo {

// The line the program prints when it has no screen to open its window on.
inline constexpr std::string_view kNoDisplayMessage =
    "nuvelo: 画面（ディスプレイ）がありません。xvfb-run -a make run などで起動してください。"
    " (no display: DISPLAY and WAYLAND_DISPLAY are not set)";

// True when the window platform `platform` (the "-platform" argument or QT_QPA_PLATFORM, empty when
// neither is given) needs a display server and neither `display` (DISPLAY) nor `waylandDisplay`
// (WAYLAND_DISPLAY) names one. Only the X11 and Wayland platforms, the default on Linux, need one;
// "offscreen", "minimal", "vnc" and the like draw without. A list of platforms ("wayland;xcb") needs
// one when every entry does; an entry's options after ":" do not count.
bool LacksDisplay(std::string_view platform, std::string_view display, std::string_view waylandDisplay);

// The same for this process: the "-platform" argument of `argv` or QT_QPA_PLATFORM, and the display
// variables. Always false where the window does not use X11 or Wayland (outside Linux).
bool LacksDisplay(int argc, const char* const* argv);

}  // namespace nuvelo
