#include <QApplication>

#include "window/fonts.h"
#include "window/sun_moon.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("nuvelo"));
  nuvelo::InstallFontSubstitutes();

  nuvelo::TForm1 window(QApplication::arguments().mid(1));
  window.show();
  return QApplication::exec();
}
