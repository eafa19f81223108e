#include "cli/cli_align.h"

#include "almanac/places.h"
#include "cli/cli_run.h"
#include "core/civil_days.h"
#include "core/errors.h"
#include "form/planner_place.h"
#include "output/alignment_text.h"
#include "output/icalendar_file.h"
#include "planner/alignments.h"
#include "text/angle_text.h"
#include "text/shift_jis.h"

namespace nuvelo {

namespace {

// The value of `option` as `parse` reads it, or InputError naming the option and its text.
template <typename Parse>
double ReadTargetValue(std::string_view option, const std::string& text, Parse parse) {
  const std::optional<double> value = parse(text);
  if (!value) throw InputError(std::string(option) + " の「" + text + "」を数値として読めません。");
  return *value;
}

// The first and last dates of --year, --years or --month.
std::pair<CalendarDate, CalendarDate> AlignPeriod(const CliOptions& options) {
  if (options.Kind == RunKind::Month) {
    return {{options.Year, options.Month, 1}, {options.Year, options.Month, DaysInMonth(options.Year, options.Month)}};
  }
  return {{options.FirstYear, 1, 1}, {options.LastYear, 12, 31}};
}

}  // namespace

Target CliTarget(const CliOptions& options) {
  if (options.TargetLongitude) {
    Target target;
    target.Name = options.TargetName ? *options.TargetName : "目標";
    target.Point.Longitude = ReadTargetValue("--target-lon", *options.TargetLongitude, ParseAngleText);
    target.Point.Latitude = ReadTargetValue("--target-lat", *options.TargetLatitude, ParseAngleText);
    if (options.TargetHeight) {
      target.Point.Height = ReadTargetValue("--target-height", *options.TargetHeight, ParseElevationText);
    }
    return target;
  }
  const std::string& name = *options.TargetName;
  if (const std::optional<Target> target = BuiltInTargetNamed(name)) return *target;
  std::string message = "--target の「" + name + "」という目標はありません。";
  const std::vector<std::string> near = BuiltInTargetsNear(name);
  for (std::size_t i = 0; i < near.size(); ++i) message += (i == 0 ? "近い名前：" : "、") + near[i];
  if (!near.empty()) message += "。";
  std::string names;
  for (const Target& target : BuiltInTargets()) names += (names.empty() ? "" : "、") + target.Name;
  throw InputError(message + "組み込みの目標は " + names +
                   "。ほかの目標は --target-lon、--target-lat、--target-height で位置を指定してください。");
}

std::string AlignBytes(const CliOptions& options, const std::optional<std::string>& terminal, std::string_view stamp) {
  const Target target = CliTarget(options);
  const GroundPoint observer = GroundPointOfPlace(CliPlaceTexts(options));
  // A hidden target is a wrong choice of place or target, as one at the observer is (SightLineTo).
  const SightLine line = SightLineTo(observer, target);
  if (line.Hidden) throw InputError(HiddenTargetText(target, line));
  const auto [first, last] = AlignPeriod(options);
  const AlignmentPlan plan = PlanAlignments(observer, target, *options.Body, first, last);
  if (options.Format == FileFormat::Json) return AlignmentJsonText(plan);
  const RunDescription run = CliRunDescription(options);
  if (options.Format == FileFormat::ICalendar) {
    return AlignmentCalendarText({plan, run.PlaceName, observer, target, std::string(stamp)});
  }
  const std::string place = PlainPlaceName(run.PlaceName);
  std::string text =
      (place.empty() ? std::string("観測地") : place) + "から" + target.Name + "：" + SightLineText(plan.Line) + "\n";
  for (const Alignment& alignment : plan.Alignments) text += AlignmentLine(alignment) + "\n";
  if (terminal) return TerminalText(text, *terminal);
  return options.Encoding == TextEncoding::ShiftJis ? ToShiftJis(text) : text;
}

}  // namespace nuvelo
