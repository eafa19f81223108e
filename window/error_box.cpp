#include "window/error_box.h"

#include <QStringList>
#include <exception>

namespace nuvelo {

void ErrorBox::Guard(const std::function<void()>& step) const noexcept {
  if (const std::optional<QString> problem = Caught(step)) Show(*problem);
}

void ErrorBox::Show(const QString& text) const noexcept {
  try {
    if (services_.ShowError) services_.ShowError(window_, kBoxCaption, text);
  } catch (...) {
    // Nothing more can be reported; the window goes on.
  }
}

void ErrorBox::Show(const std::vector<std::string>& problems) const noexcept {
  if (problems.empty()) return;
  Guard([&] {
    QStringList lines;
    for (const std::string& problem : problems) lines << QString::fromStdString(problem);
    Show(lines.join(QLatin1Char('\n')));
  });
}

std::optional<QString> ErrorBox::Caught(const std::function<void()>& step) noexcept {
  try {
    step();
    return std::nullopt;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("予期しないエラーのため、処理を中断しました。");
  }
}

}  // namespace nuvelo
