#include "window/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace nuvelo {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                             QStringList{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
}

}  // namespace nuvelo
