#include "window/tooltips.h"

namespace nuvelo {

QString ColumnToolTip(Column column) { return QString::fromStdString(ToolTipOf(ColumnOf(column))); }

}  // namespace nuvelo
