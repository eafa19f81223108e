#pragma once

#include <QtGlobal>

#include <memory>

class QGuiApplication;

namespace nuvelo {

// What drawing on a PDF or printer page needs from Qt, for the time this object lives: fonts and paint
// devices need a QGuiApplication. Where the program has one (the window), nothing happens; where it has
// none (nuvelo-cli), one is started on the "offscreen" platform and ended again on destruction, so a
// program without a window can draw several times, one session after the other. A process that holds
// a plain QCoreApplication cannot draw this way (Qt allows one application object at a time): the
// constructor throws FileError. While its own session lasts, Qt's notes and warnings (a missing runtime
// folder and the like) are not printed: a command-line program's error output is for its own messages.
class DrawingSession {
 public:
  DrawingSession();
  ~DrawingSession();
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

 private:
  // QGuiApplication keeps references to the argument count and vector it was given: they live here.
  int argc_ = 3;
  char program_[7] = "nuvelo";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {program_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
  QtMessageHandler previousHandler_ = nullptr;
};

}  // namespace nuvelo
