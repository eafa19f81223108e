#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <iostream>

#include "files/atomic_file.h"
#include "window/about/version.h"
#include "window/display_check.h"
#include "window/fonts.h"
#include "window/sun_moon.h"

int main(int argc, char* argv[]) {
  // Without a screen Qt would abort; say how to start the program instead.
  if (nuvelo::LacksDisplay(argc, argv)) {
    std::cerr << nuvelo::kNoDisplayMessage << '\n';
    return 1;
  }
  nuvelo::InstallExportSignalCleanup();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("nuvelo"));
  QApplication::setWindowIcon(nuvelo::NuveloIcon());
  nuvelo::InstallFontSubstitutes();

  // The platform's own dialogs and buttons (save dialog, message boxes) speak Japanese like the window.
  QTranslator platformTexts;
  if (platformTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&platformTexts);
  }

  nuvelo::TForm1 window(QApplication::arguments().mid(1));
  window.show();
  return QApplication::exec();
}
