#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

namespace nuvelo {

class HelpWindow;

// The help wrapper: opens the program's compiled help file in the help viewer. One object per program,
// owned by the main window: constructing it initialises help, destroying it closes the viewer.
class HtmlHlp {
 public:
  // The commands of HtmlHelpShow.
  static constexpr unsigned kDisplayTopic = 0;   // open the file's default topic; data is not used
  static constexpr unsigned kHelpContext = 15;   // open the topic mapped to the context number in data
  static constexpr unsigned kInitialize = 28;    // nothing to prepare: the constructor has done it
  static constexpr unsigned kUninitialize = 29;  // close the viewer

  // Shows one failure of a help request: the parent window (may be nullptr), the caption and the text.
  using MessageSink = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

  // The caption of the wrapper's error boxes.
  static const QString kMessageCaption;
  // The texts for a help file that is not found, and for one that cannot be read as compiled help.
  static const QString kFileMissingText;
  static const QString kFileUnreadableText;

  // `programFolder` is where the help file is looked for when the current directory does not hold
  // it, and then `programFolder`/../share/nuvelo, where an install puts it. The default sink shows an error box with
  // the critical icon. Needs the application object.
  explicit HtmlHlp(QString programFolder = QCoreApplication::applicationDirPath(),
                   MessageSink messageSink = CriticalMessageBox);
  ~HtmlHlp();
  HtmlHlp(const HtmlHlp&) = delete;
  HtmlHlp& operator=(const HtmlHlp&) = delete;

  // Carries out `command` for the help file `fileName` on behalf of `window`, and returns the viewer
  // (nullptr when nothing is shown).
  // - When `window` is minimised: does nothing and returns nullptr.
  // - The file is looked for in the current directory at the moment of the call, then in the program
  //   folder, then in the installed data folder <program folder>/../share/nuvelo. Not found, or not readable as
  //   compiled help: one message through the sink, nullptr.
  // - kDisplayTopic shows the default topic; kHelpContext the topic mapped to `data`, or the default
  //   topic when there is none. The viewer is created on the first success and reused (shown, raised
  //   and activated) by later ones.
  QWidget* HtmlHelpShow(QWidget* window, const QString& fileName, unsigned command, quintptr data);

  // The viewer, once a request has created it; nullptr before.
  HelpWindow* Viewer() const { return viewer_.get(); }

  static void CriticalMessageBox(QWidget* parent, const QString& caption, const QString& text);

 private:
  QString LocateHelpFile(const QString& fileName) const;

  QString programFolder_;
  MessageSink messageSink_;
  std::unique_ptr<HelpWindow> viewer_;
};

}  // namespace nuvelo
