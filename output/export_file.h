#pragma once

#include <string>
#include <string_view>

#include "almanac/period_runs.h"

namespace nuvelo {

// The text of an export file: RecordHeader and CR LF, the run's records (each ended by a single
// CR), then CR LF. UTF-8; ToShiftJis gives the file's bytes.
std::string ExportText(std::string_view recordText);

// The date part of a proposed file name: the leading characters of `dateCodeText` (YYYYMMDD) that
// name the run: all eight for a day, the year and month for a month, the year for a year.
std::string ExportDatePart(std::string_view dateCodeText, RunKind kind);

}  // namespace nuvelo
