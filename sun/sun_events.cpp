#include "sun/sun_events.h"

#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "sun/sun_position.h"

namespace nuvelo {

namespace {

struct SunEventRule {
  double StartHour;
  double Tolerance;  // days
  bool Twilight;     // target 7°21′40″ below the horizon instead of the upper limb on the horizon
  const char* Name;
};

SunEventRule RuleOf(SunEventKind kind) {
  switch (kind) {
    case SunEventKind::Rise: return {3.5, 0.001, false, "日出"};
    case SunEventKind::Set: return {20.5, 0.001, false, "日没"};
    case SunEventKind::Transit: return {12.0, 0.000001, false, "日南中"};
    case SunEventKind::Dawn: return {3.5, 0.001, true, "夜明"};
    case SunEventKind::Dusk: return {20.5, 0.001, true, "日暮"};
  }
  return {12.0, 0.000001, false, "日南中"};
}

// cos H above 1: the sun stays below the event's altitude all day; below -1: it stays above it.
[[noreturn]] void ThrowUnreachedAltitude(const SunEventRule& rule, double cosH) {
  const std::string target = rule.Twilight ? "地平線下 7°21′40″" : "日の出・日の入りの高度";
  const std::string side = cosH > 1.0 ? "低い" : "高い";
  throw CalculationError(std::string(rule.Name) + "を計算できません：この日この緯度では、太陽が一日中" + target +
                         "より" + side + "位置にあります。");
}

}  // namespace

void SolveSunEvent(CalcState& state, DayResult& result, SunEventKind kind) {
  const SunEventRule rule = RuleOf(kind);
  const double phi = state.Observer.Latitude;
  // The place's latitude and elevation do not change between passes.
  const double sinPhi = SinDegrees(phi);
  const double cosPhi = CosDegrees(phi);
  const double dip = HorizonDipDeg(state.Observer.Elevation);

  double t = rule.StartHour / 24.0;
  double delta = 0.0;  // correction of the trial instant, days
  int passes = 0;
  double declination = 0.0;
  double targetHourAngle = 0.0;
  double hourAngle = 0.0;

  for (;;) {
    t += delta;
    SetTrialInstant(state, t);
    const double T = state.ElapsedYears;

    SunPosition(state);
    const double lambda = NormalizeDegrees(state.SunLongitude);
    state.SunLongitude = lambda;
    const double epsilon = ObliquityDeg(T);

    double alpha = ArcTanDegrees(TanDegrees(lambda) * CosDegrees(epsilon));
    const auto dec = ArcSinDegrees(SinDegrees(lambda) * SinDegrees(epsilon));
    if (!dec) throw CalculationError(std::string(rule.Name) + "を計算できません：太陽の赤緯が求められませんでした。");
    declination = *dec;

    // Right ascension into the quadrant of the longitude.
    if (lambda > 180.0) {
      if (alpha < 0.0) {
        alpha += 360.0;
      } else if (alpha < 180.0) {
        alpha += 180.0;
      }
    }
    if (alpha < 0.0) alpha += 180.0;

    const double theta = LocalSiderealDeg(T, t, state.Observer.Longitude);

    const double parallax = 0.00244282 / state.SunDistance;
    const double semiDiameter = 0.2669944 / state.SunDistance;
    const double h0 = rule.Twilight ? parallax - dip - 7.361111
                                    : parallax - semiDiameter - dip - RefractionDeg();

    const double cosH = (SinDegrees(h0) - SinDegrees(declination) * sinPhi) / CosDegrees(declination) / cosPhi;
    const auto H = ArcCosDegrees(cosH);
    if (!H) ThrowUnreachedAltitude(rule, cosH);
    targetHourAngle = (kind == SunEventKind::Rise || kind == SunEventKind::Dawn) ? -*H : *H;

    hourAngle = theta - alpha;
    // Every step is half a turn: the iteration settles on the nearest passage of the target.
    switch (kind) {
      case SunEventKind::Rise:
      case SunEventKind::Dawn:
        while (hourAngle > 0.0) hourAngle -= 180.0;
        delta = targetHourAngle - hourAngle;
        break;
      case SunEventKind::Set:
      case SunEventKind::Dusk:
        while (hourAngle < 0.0) hourAngle += 180.0;
        delta = targetHourAngle - hourAngle;
        break;
      case SunEventKind::Transit:
        while (hourAngle < 0.0) hourAngle += 180.0;
        while (hourAngle > 0.0) hourAngle -= 180.0;
        if (hourAngle > 90.0) hourAngle -= 180.0;
        if (hourAngle < -90.0) hourAngle += 180.0;
        delta = -hourAngle;
        break;
    }
    delta /= 360.0;
    ++passes;

    // The last correction is not added: the event time is the trial instant of the last pass.
    if (std::fabs(delta) < rule.Tolerance || passes > 10) break;
  }

  const HorizontalPosition position = AzimuthAndAltitude(declination, phi, targetHourAngle, hourAngle);
  const float hours = StoreResult(t * 24.0, rule.Name);
  switch (kind) {
    case SunEventKind::Rise:
      result.SunRise = hours;
      result.SunRiseAzimuth = StoreResult(position.Azimuth, "日出の方位");
      break;
    case SunEventKind::Set:
      result.SunSet = hours;
      result.SunSetAzimuth = StoreResult(position.Azimuth, "日没の方位");
      break;
    case SunEventKind::Transit:
      result.SunTransit = hours;
      result.SunTransitAltitude = StoreResult(position.Altitude, "日南中の高度");
      break;
    case SunEventKind::Dawn:
      result.Dawn = hours;
      result.DawnAzimuth = StoreResult(position.Azimuth, "夜明の方位");
      break;
    case SunEventKind::Dusk:
      result.Dusk = hours;
      result.DuskAzimuth = StoreResult(position.Azimuth, "日暮の方位");
      break;
  }
}

void ComputeSunEvents(CalcState& state, DayResult& result) {
  for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set, SunEventKind::Transit, SunEventKind::Dawn,
                            SunEventKind::Dusk}) {
    SolveSunEvent(state, result, kind);
  }
}

}  // namespace nuvelo

