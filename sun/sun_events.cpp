#include "sun/sun_events.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "sun/sun_position.h"

namespace nuvelo {

namespace {

// A search settles once its correction is below this many days (86 s); the event time is the trial
// instant of the last pass.
constexpr double kEventTolerance = 0.001;
constexpr double kTransitTolerance = 0.000001;
// The searches of SunAltitudeCrossing and SunRiseSetHour go on until their step is below 0.00001 day
// (0.9 s): where the sun crosses an altitude slowly (near the arctic circle) the step left out at
// 0.001 day can be over a minute.
constexpr double kCrossingTolerance = 0.00001;
// Trial instants where the morning and the evening searches begin, hours after 0:00 JST.
constexpr double kMorningStartHour = 3.5;
constexpr double kEveningStartHour = 20.5;

struct SunEventRule {
  double StartHour;
  double Tolerance;  // days
  bool Twilight;     // target 7°21′40″ below the horizon instead of the upper limb on the horizon
  const char* Name;
  const char* AngleName;  // the azimuth's, or the transit's altitude's
};

SunEventRule RuleOf(SunEventKind kind) {
  switch (kind) {
    case SunEventKind::Rise: return {kMorningStartHour, kEventTolerance, false, "日出", "日出の方位"};
    case SunEventKind::Set: return {kEveningStartHour, kEventTolerance, false, "日没", "日没の方位"};
    case SunEventKind::Transit: return {12.0, kTransitTolerance, false, "日南中", "日南中の高度"};
    case SunEventKind::Dawn: return {kMorningStartHour, kEventTolerance, true, "夜明", "夜明の方位"};
    case SunEventKind::Dusk: return {kEveningStartHour, kEventTolerance, true, "日暮", "日暮の方位"};
  }
  return {12.0, kTransitTolerance, false, "日南中", "日南中の高度"};
}

// What a search aims at: the sun's upper limb on the horizon with the horizontal refraction (sunrise,
// sunset, and the transit's check that the sun rises), or its centre at a geometric altitude.
struct SunTarget {
  bool UpperLimb;
  double Altitude;  // degrees above the horizon lowered by the dip; used when UpperLimb is false
};

// How a search ended.
struct SunSearch {
  double DayFraction = 0.0;  // the trial instant of the last pass
  double Declination = 0.0;
  double TargetHourAngle = 0.0;
  double HourAngle = 0.0;
  bool Settled = false;  // the last correction was below the tolerance
  bool Reached = true;   // false: on some pass the sun did not reach the target altitude that day
  double CosH = 0.0;     // cos H of the target on the last pass
};

// Fixed-point iteration on the sun's hour angle from `startHour` (at most 11 passes). `kind` says which
// passage is sought: Rise and Dawn the rising one, Set and Dusk the setting one, Transit the meridian.
// Stops at the first pass on which the target altitude is out of the sun's reach, unless
// `meridianAlone` (for the transit) says that the target altitude does not matter: the search then goes
// on, and Reached says whether the sun reached it on every pass.
SunSearch SearchSunHourAngle(CalcState& state, SunEventKind kind, SunTarget target, double startHour, double tolerance,
                             bool meridianAlone = false) {
  const double phi = state.Observer.Latitude;
  // The place's latitude and elevation do not change between passes.
  const double sinPhi = SinDegrees(phi);
  const double cosPhi = CosDegrees(phi);
  const double dip = HorizonDipDeg(state.Observer.Elevation);

  SunSearch search;
  double t = startHour / 24.0;
  double delta = 0.0;  // correction of the trial instant, days
  int passes = 0;

  for (;;) {
    t += delta;
    SetTrialInstant(state, t);
    const double T = state.ElapsedYears;

    const SunPlace sun = SunPosition(state);
    const double lambda = NormalizeDegrees(sun.Longitude);
    state.SunLongitude = lambda;
    const double epsilon = ObliquityDeg(T);

    double alpha = ArcTanDegrees(TanDegrees(lambda) * CosDegrees(epsilon));
    const auto dec = ArcSinDegrees(SinDegrees(lambda) * SinDegrees(epsilon));
    if (!dec)
      throw CalculationError(std::string(RuleOf(kind).Name) + "を計算できません：太陽の赤緯が求められませんでした。");
    const double declination = *dec;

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

    const double parallax = kSunParallaxAtOneAu / sun.Distance;
    const double semiDiameter = kSunSemiDiameterAtOneAu / sun.Distance;
    const double h0 =
        target.UpperLimb ? parallax - semiDiameter - dip - RefractionDeg() : parallax - dip + target.Altitude;

    const double cosH = (SinDegrees(h0) - SinDegrees(declination) * sinPhi) / CosDegrees(declination) / cosPhi;
    const auto H = ArcCosDegrees(cosH);
    search.DayFraction = t;
    search.Declination = declination;
    search.CosH = cosH;
    if (!H) {
      search.Reached = false;
      if (!meridianAlone) return search;
    }
    // The transit's target hour angle enters only the azimuth, which the transit does not keep.
    const double reach = H ? *H : 0.0;
    const double targetHourAngle = (kind == SunEventKind::Rise || kind == SunEventKind::Dawn) ? -reach : reach;

    double hourAngle = theta - alpha;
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
    search.TargetHourAngle = targetHourAngle;
    search.HourAngle = hourAngle;

    // The last correction is not added: the event time is the trial instant of the last pass.
    search.Settled = std::fabs(delta) < tolerance;
    if (search.Settled || passes > 10) return search;
  }
}

// cos H above 1: the sun stays below the event's altitude all day; below -1: it stays above it.
[[noreturn]] void ThrowUnreachedAltitude(const SunEventRule& rule, double cosH) {
  const std::string target = rule.Twilight ? "地平線下 7°21′40″" : "日の出・日の入りの高度";
  const std::string side = cosH > 1.0 ? "低い" : "高い";
  throw CalculationError(std::string(rule.Name) + "を計算できません：この日この緯度では、太陽が一日中" + target +
                         "より" + side + "位置にあります。");
}

// A settled search's instant as hours of the date, or -1 when it did not settle on an instant inside it.
double HourInsideDate(const std::optional<double>& hour) {
  return hour && *hour >= 0.0 && *hour <= 24.0 ? *hour : -1.0;
}

std::optional<double> SettledHour(CalcState& state, SunEventKind kind, SunTarget target) {
  const double start =
      (kind == SunEventKind::Rise || kind == SunEventKind::Dawn) ? kMorningStartHour : kEveningStartHour;
  const SunSearch search = SearchSunHourAngle(state, kind, target, start, 1e-5);
  if (!search.Reached || !search.Settled) return std::nullopt;
  return 24.0 * search.DayFraction;
}

// An event's time and its azimuth (the transit: its altitude) into their fields of `result`.
void StoreSunEvent(DayResult& result, SunEventKind kind, float hours, float angle) {
  switch (kind) {
    case SunEventKind::Rise:
      result.SunRise = hours;
      result.SunRiseAzimuth = angle;
      break;
    case SunEventKind::Set:
      result.SunSet = hours;
      result.SunSetAzimuth = angle;
      break;
    case SunEventKind::Transit:
      result.SunTransit = hours;
      result.SunTransitAltitude = angle;
      break;
    case SunEventKind::Dawn:
      result.Dawn = hours;
      result.DawnAzimuth = angle;
      break;
    case SunEventKind::Dusk:
      result.Dusk = hours;
      result.DuskAzimuth = angle;
      break;
  }
}

SunEventKind KindOf(SunPassage passage, bool twilight) {
  if (passage == SunPassage::Morning) return twilight ? SunEventKind::Dawn : SunEventKind::Rise;
  return twilight ? SunEventKind::Dusk : SunEventKind::Set;
}

}  // namespace

void SolveSunEvent(CalcState& state, DayResult& result, SunEventKind kind, UnreachedEvent unreached) {
  const SunEventRule rule = RuleOf(kind);
  const SunTarget target{!rule.Twilight, -kTwilightDepression};
  const bool meridianAlone = kind == SunEventKind::Transit && unreached == UnreachedEvent::NoEvent;
  const SunSearch search = SearchSunHourAngle(state, kind, target, rule.StartHour, rule.Tolerance, meridianAlone);
  if (!search.Reached && !meridianAlone) {
    if (unreached == UnreachedEvent::Fail) ThrowUnreachedAltitude(rule, search.CosH);
    StoreSunEvent(result, kind, -1.0f, -1.0f);
    return;
  }

  const HorizontalPosition position =
      AzimuthAndAltitude(search.Declination, state.Observer.Latitude, search.TargetHourAngle, search.HourAngle);
  double angle = kind == SunEventKind::Transit ? position.Altitude : position.Azimuth;
  // A transit far below the horizon (the sun does not rise that day) at its geometric altitude.
  if (meridianAlone) {
    const std::optional<double> geometric =
        GeometricAltitudeDeg(search.Declination, state.Observer.Latitude, search.HourAngle);
    if (geometric && *geometric < kLowestRefractedAltitude) angle = *geometric;
  }
  const float hours = StoreResult(search.DayFraction * 24.0, rule.Name);
  StoreSunEvent(result, kind, hours, StoreResult(angle, rule.AngleName));
}

std::optional<double> SunAltitudeCrossing(CalcState& state, double altitude, SunPassage passage) {
  return SettledHour(state, KindOf(passage, true), {false, altitude});
}

double SunAltitudeHour(CalcState& state, double altitude, SunPassage passage) {
  return HourInsideDate(SunAltitudeCrossing(state, altitude, passage));
}

double SunRiseSetHour(CalcState& state, SunPassage passage) {
  return HourInsideDate(SettledHour(state, KindOf(passage, false), {true, 0.0}));
}

void ComputeSunEvents(CalcState& state, DayResult& result, UnreachedEvent unreached) {
  for (SunEventKind kind :
       {SunEventKind::Rise, SunEventKind::Set, SunEventKind::Transit, SunEventKind::Dawn, SunEventKind::Dusk}) {
    SolveSunEvent(state, result, kind, unreached);
  }
}

}  // namespace nuvelo
