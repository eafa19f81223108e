#pragma once

#include <QString>

#include "output/record_columns.h"

namespace nuvelo {

// What a column of the grid, and the result field that shows the same value, means: the event and
// how it is defined, how angles are counted, and the units. Shown as the tooltip of the grid's header
// and of the result field.
QString ColumnToolTip(Column column);

}  // namespace nuvelo
