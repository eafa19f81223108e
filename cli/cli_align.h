#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "planner/targets.h"

namespace nuvelo {

// The target of --align: with --target-lon and --target-lat the typed point (degrees as the place
// fields read them, decimal or degrees, minutes and seconds; --target-height metres, 0 when not given)
// named by --target or "目標"; otherwise the built-in target named by --target. Throws InputError for a
// text that cannot be read (naming its option) and for a name of no built-in target, with the names
// close to it.
Target CliTarget(const CliOptions& options);

// The bytes of --align: the passages of the body over the target from the run's place (--station, or
// --lon, --lat and --elev as the eye's height) through the period of --year, --years or --month, as
// lines of AlignmentLine ended by LF after a heading line with the sight line (Shift-JIS unless
// --encoding utf-8; in the terminal's character set `terminal` when given), as JSON (AlignmentJsonText)
// or as a planning calendar made at `stamp` (AlignmentCalendarText). Throws InputError for a target at
// the observer or hidden below the horizon, as for a place or target that cannot be read.
std::string AlignBytes(const CliOptions& options, const std::optional<std::string>& terminal, std::string_view stamp);

}  // namespace nuvelo
