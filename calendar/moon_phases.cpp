#include "calendar/moon_phases.h"

#include <cmath>
#include <string>

#include "calendar/moon_age.h"
#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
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
  double instant = MeanPhaseInstant(lunation, phase);
  double residual = HalfTurn(MoonElongationAt(state, instant) - target);
  // The first step uses the mean gain; later ones the gain between the last two instants, which the
  // moon's changing speed makes differ from the mean by up to a fifth.
  double step = -residual / kElongationPerDay;
  for (int pass = 0; pass < kPhasePassLimit; ++pass) {
    const double next = instant + step;
    if (std::fabs(step) < kPhaseTolerance) return next;
    const double nextResidual = HalfTurn(MoonElongationAt(state, next) - target);
    const double gain = (nextResidual - residual) / step;
    // The elongation always grows; a gain that says otherwise (two residuals equal to the last bit)
    // falls back on the mean.
    step = -nextResidual / (gain > 0.0 ? gain : kElongationPerDay);
    instant = next;
    residual = nextResidual;
  }
  throw CalculationError("月の" + std::string(MoonPhaseName(phase)) + "の時刻が求まりません。");
}

MoonIllumination MoonIlluminationAt(CalcState& state, double hour) {
  SetTrialInstant(state, hour / 24.0);
  const double elongation = ElongationNow(state);
  const double cosPsi = CosDegrees(state.MoonLatitude) * CosDegrees(elongation);
  return {elongation, (1.0 - cosPsi) / 2.0, elongation < 180.0};
}

}  // namespace nuvelo
