#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/window_services.h"

class QWidget;

namespace nuvelo {

// The caption of every error box and question of the program's windows.
inline const QString kBoxCaption = QStringLiteral("nuvelo");

// The error box of one window. Every handler of the program's windows runs its step through Guard,
// which catches whatever the step throws and shows it over the window in one box captioned "nuvelo";
// the window then goes on with the state reached.
class ErrorBox {
 public:
  // `services` shows the box; it must outlive the ErrorBox.
  ErrorBox(const WindowServices& services, QWidget* window) : services_(services), window_(window) {}

  // Runs `step`, showing what it throws.
  void Guard(const std::function<void()>& step) const noexcept;
  // Shows `text`; nothing more is reported when showing fails.
  void Show(const QString& text) const noexcept;
  // Shows the problems in one box, a line each; nothing when there are none.
  void Show(const std::vector<std::string>& problems) const noexcept;

  // The message of what `step` throws, or nothing when it returns: the one place that catches for every
  // window. A step that throws something other than an exception is reported as an unexpected error.
  static std::optional<QString> Caught(const std::function<void()>& step) noexcept;

 private:
  const WindowServices& services_;
  QWidget* window_;
};

}  // namespace nuvelo
