#include "calendar/moon_phases.h"

#include <cmath>
#include <optional>
#include <string>

#include "calendar/moon_age.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/roots.h"
#include "core/time_base.h"

namespace nuvelo {

namespace {

// A step below this many days (0.86 s) ends the phase search; a few passes reach it.
constexpr double kPhaseTolerance = 0.00001;
constexpr int kPhasePassLimit = 20;

void SetInstant(CalcState& state, double instant) {
  state.DayFraction = instant - state.DayCount;
  state.ElapsedYears = instant / kDaysPerJulianYear;
}

// The elongation at the trial instant of `state`, in [0, 360).
double ElongationNow(CalcState& state) {
  double e = MoonMinusSunLongitude(state);
  if (e < 0.0) e += 360.0;
  if (e >= 360.0) e -= 360.0;
  return e;
}

// An angle reduced to (-180, 180].
double HalfTurn(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r <= -180.0) r += 360.0;
  return r;
}

}  // namespace

std::string_view MoonPhaseName(MoonPhase phase) {
  switch (phase) {
    case MoonPhase::NewMoon: return "朔";
    case MoonPhase::FirstQuarter: return "上弦";
    case MoonPhase::FullMoon: return "望";
    case MoonPhase::LastQuarter: return "下弦";
  }
  return {};
}

double MoonElongationAt(CalcState& state, double instant) {
  SetInstant(state, instant);
  return ElongationNow(state);
}

int LunationAt(double instant) {
  return static_cast<int>(std::floor((instant - kFirstMeanNewMoonDays) / kSynodicMonth));
}

double MeanPhaseInstant(int lunation, MoonPhase phase) {
  return kFirstMeanNewMoonDays + kSynodicMonth * (lunation + static_cast<int>(phase) / 4.0);
}

double MoonPhaseInstant(CalcState& state, int lunation, MoonPhase phase) {
  const double target = 90.0 * static_cast<int>(phase);
  const auto residual = [&state, target](double instant) {
    return HalfTurn(MoonElongationAt(state, instant) - target);
  };
  const std::optional<SecantRoot> settled = SecantSearch(residual, MeanPhaseInstant(lunation, phase), kElongationPerDay,
                                                         kPhaseTolerance, kPhasePassLimit, SecantSlope::OverStep);
  if (!settled) throw CalculationError("月の" + std::string(MoonPhaseName(phase)) + "の時刻が求まりません。");
  return settled->Root;
}

MoonIllumination MoonIlluminationAt(CalcState& state, double hour) {
  SetTrialInstant(state, hour / 24.0);
  const double elongation = ElongationNow(state);
  const double cosPsi = CosDegrees(state.MoonLatitude) * CosDegrees(elongation);
  return {elongation, (1.0 - cosPsi) / 2.0, elongation < 180.0};
}

}  // namespace nuvelo
