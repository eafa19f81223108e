#include <QApplication>
#include <QFont>

#include "help_tests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The design's Japanese font names, as the program maps them to the installed IPA fonts.
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  int failed = 0;
  failed += RunChmFileTests(argc, argv);
  failed += RunHtmlHlpTests(argc, argv);
  failed += RunAboutBoxTests(argc, argv);
  return failed == 0 ? 0 : 1;
}
