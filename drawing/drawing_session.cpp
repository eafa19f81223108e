#include "drawing/drawing_session.h"

#include <QGuiApplication>

#include <cstdio>

#include "core/errors.h"

namespace nuvelo {

namespace {

// Prints only critical and fatal messages, as Qt would print them.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    std::fflush(stderr);
  }
}

}  // namespace

DrawingSession::DrawingSession() {
  QCoreApplication* const existing = QCoreApplication::instance();
  if (existing == nullptr) {
    previousHandler_ = qInstallMessageHandler(QuietHandler);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  } else if (qobject_cast<QGuiApplication*>(existing) == nullptr) {
    throw FileError("このプログラムでは PDF を描けません（画面描画のない Qt アプリケーションが動いています）。");
  }
}

DrawingSession::~DrawingSession() {
  if (application_ == nullptr) return;
  application_.reset();
  qInstallMessageHandler(previousHandler_);
}

}  // namespace nuvelo
