#include "calendar/solar_terms.h"

#include <cmath>

#include "core/angles.h"
#include "core/time_base.h"
#include "sun/sun_position.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

struct NamedDegree {
  int Degree;
  std::string_view Name;
};

// The 24 solar terms on the multiples of 15 degrees, 土用 18 degrees before each of 立夏, 立秋, 立冬 and
// 立春, 入梅 and 半夏.
// clang-format off
constexpr NamedDegree kNamedDegrees[] = {
    {0, "春分"},   {15, "清明"},  {27, "土用"},  {30, "穀雨"},  {45, "立夏"},  {60, "小満"},  {75, "芒種"},
    {80, "入梅"},  {90, "夏至"},  {100, "半夏"}, {105, "小暑"}, {117, "土用"}, {120, "大暑"}, {135, "立秋"},
    {150, "処暑"}, {165, "白露"}, {180, "秋分"}, {195, "寒露"}, {207, "土用"}, {210, "霜降"}, {225, "立冬"},
    {240, "小雪"}, {255, "大雪"}, {270, "冬至"}, {285, "小寒"}, {297, "土用"}, {300, "大寒"}, {315, "立春"},
    {330, "雨水"}, {345, "啓蟄"}, {360, "春分"},
};
// clang-format on

int IntegerPart(double x) { return static_cast<int>(std::trunc(x)); }

}  // namespace

double SunLongitudeAt(CalcState& state, double hour) {
  SetTrialInstant(state, hour / 24.0);
  SunPosition(state);
  state.SunLongitude = NormalizeDegrees(state.SunLongitude);
  return state.SunLongitude;
}

std::string_view SolarTermName(int degree) {
  for (const NamedDegree& named : kNamedDegrees) {
    if (named.Degree == degree) return named.Name;
  }
  return {};
}

void DetectSolarTerm(CalcState& state, DayResult& result) {
  double samples[5];
  for (int i = 0; i < 5; ++i) samples[i] = SunLongitudeAt(state, 6.0 * i);

  // Carry the samples after a passage through 360 degrees, so that the vernal equinox is found as 360.
  for (int i = 0; i < 4; ++i) {
    if (IntegerPart(samples[i]) == 359 && IntegerPart(samples[i + 1]) == 0) {
      for (int j = i + 1; j < 5; ++j) samples[j] += 360.0;
      break;
    }
  }

  // A six-hour interval whose samples have different integer parts holds a crossing of the later
  // sample's whole degree; the first crossing of a named degree is the date's named day.
  for (int i = 0; i < 4; ++i) {
    const double la = samples[i];
    const double lb = samples[i + 1];
    if (IntegerPart(la) == IntegerPart(lb)) continue;
    const int degree = IntegerPart(lb);
    const std::string_view name = SolarTermName(degree);
    if (name.empty()) continue;
    const double hour = (degree - la) * 6.0 / (lb - la) + 6.0 * i;
    result.TermName = name;
    result.TermDegree = static_cast<float>(degree);
    result.TermHour = StoreResult(hour, name);
    result.TermTimeText = FormatHourMinuteSecond(hour);
    return;
  }
  result.TermName.clear();
  result.TermDegree = -1.0f;
  result.TermHour = -1.0f;
  result.TermTimeText.clear();
}

}  // namespace nuvelo
