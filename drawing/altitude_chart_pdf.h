#pragma once

#include <string>

#include "drawing/altitude_chart.h"

namespace nuvelo {

// The chart on one A4 landscape page, as the bytes of a PDF file with its fonts embedded. Throws
// FileError when the page cannot be drawn.
std::string AltitudeChartPdf(const AltitudeChart& chart);

}  // namespace nuvelo
