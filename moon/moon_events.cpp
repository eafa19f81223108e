#include "moon/moon_events.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/angles.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "moon/moon_position.h"

namespace nuvelo {

namespace {

// One mean lunar day, in hours, and half of it: from a lower passage of the meridian to an upper one.
constexpr double kMeanLunarDayHours = 24.0 * 360.0 / kMoonHourAngleRate;
constexpr double kHalfMeanLunarDayHours = 12.0 * 360.0 / kMoonHourAngleRate;

const char* NameOf(MoonEventKind kind) {
  switch (kind) {
    case MoonEventKind::Rise: return "月出";
    case MoonEventKind::Set: return "月没";
    case MoonEventKind::Transit: return "月南中";
  }
  return "月南中";
}

// Ecliptic to equatorial coordinates with the moon's latitude taken into account.
EquatorialPosition ToEquatorial(double lambda, double beta, double epsilon, MoonEventKind kind) {
  const std::optional<EquatorialPosition> equatorial = EclipticToEquatorial(lambda, beta, epsilon);
  if (!equatorial) {
    throw CalculationError(std::string(NameOf(kind)) +
                           "を計算できません：月の赤経の式が 0 で割られました（月が天の極の方向にあります）。");
  }
  return *equatorial;
}

void StoreMoonEvent(DayResult& result, MoonEventKind kind, float hours, float angle) {
  switch (kind) {
    case MoonEventKind::Rise:
      result.MoonRise = hours;
      result.MoonRiseAzimuth = angle;
      break;
    case MoonEventKind::Set:
      result.MoonSet = hours;
      result.MoonSetAzimuth = angle;
      break;
    case MoonEventKind::Transit:
      result.MoonTransit = hours;
      result.MoonTransitAltitude = angle;
      break;
  }
}

}  // namespace

MoonSearchOutcome SolveMoonEvent(CalcState& state, DayResult& result, MoonEventKind kind, double startHour,
                                 UnreachedEvent unreached) {
  const double phi = state.Observer.Latitude;
  // The place's latitude and elevation do not change between passes.
  const double sinPhi = SinDegrees(phi);
  const double cosPhi = CosDegrees(phi);
  const double dip = HorizonDipDeg(state.Observer.Elevation);

  double t = startHour / 24.0;
  double delta = 0.0;  // correction of the trial instant, days
  int passes = 0;
  double declination = 0.0;
  double hourAngle = 0.0;
  int halfTurns = 0;  // of the transit's last pass: +1 for each 180 added to H, -1 for each taken off

  for (;;) {
    t += delta;
    SetTrialInstant(state, t);
    const double T = state.ElapsedYears;

    const MoonPlace moon = MoonPosition(state);
    const double parallax = moon.Parallax;
    const double lambda = NormalizeDegrees(moon.Longitude);
    state.MoonLongitude = lambda;
    const double epsilon = ObliquityDeg(T);

    const EquatorialPosition equatorial = ToEquatorial(lambda, moon.Latitude, epsilon, kind);
    declination = equatorial.Declination;
    const double theta = LocalSiderealDeg(T, t, state.Observer.Longitude);

    // The events refer to the moon's centre: no semi-diameter in the target altitude.
    const double h0 = parallax - RefractionDeg() - dip;

    hourAngle = theta - equatorial.RightAscension;
    double error = 0.0;
    if (kind == MoonEventKind::Transit) {
      // The nearest passage of the meridian, upper or lower: H into -90 <= H < 90. An odd number of
      // half turns means the passage the search heads for is the lower one.
      halfTurns = 0;
      while (hourAngle < 0.0) {
        hourAngle += 180.0;
        ++halfTurns;
      }
      while (hourAngle > 0.0) {
        hourAngle -= 180.0;
        --halfTurns;
      }
      if (hourAngle < -90.0) {
        hourAngle += 180.0;
        ++halfTurns;
      }
      error = -hourAngle;
    } else {
      const double cosTarget = (SinDegrees(h0) - SinDegrees(declination) * sinPhi) / CosDegrees(declination) / cosPhi;
      const auto target = ArcCosDegrees(cosTarget);
      if (!target && unreached == UnreachedEvent::NoEvent) {
        state.EventHour = kNoEventHour;
        StoreMoonEvent(result, kind, -1.0f, -1.0f);
        return {t, passes, false, kNoEventHour};
      }
      if (!target) {
        throw CalculationError(std::string(NameOf(kind)) +
                               "を計算できません：この日この緯度では、月の中心が一日中地平線より" +
                               (cosTarget > 1.0 ? "下" : "上") + "にあります。");
      }
      const double targetHourAngle = kind == MoonEventKind::Rise ? -*target : *target;
      error = targetHourAngle - hourAngle;
      if (error > 180.0) error -= 360.0;
      if (error < -180.0) error += 360.0;
    }
    delta = error / kMoonHourAngleRate;
    ++passes;

    // The last correction is not added: the event time is the trial instant of the last pass.
    if (std::fabs(delta) < 1e-6 || passes >= 11) break;
  }

  const bool lowerPassage = halfTurns % 2 != 0;
  if (t < 0.0 || t > 1.0) {
    state.EventHour = kNoEventHour;
    StoreMoonEvent(result, kind, -1.0f, -1.0f);
    return {t, passes, lowerPassage, kNoEventHour};
  }

  state.EventHour = 24.0 * t;
  const HorizontalPosition position = AzimuthAndAltitude(declination, phi, hourAngle, hourAngle);
  if (passes <= 10) {
    double altitude = position.Altitude;
    // A transit far below the horizon (the moon does not rise that day) at its geometric altitude.
    if (kind == MoonEventKind::Transit && unreached == UnreachedEvent::NoEvent) {
      const std::optional<double> geometric = GeometricAltitudeDeg(declination, phi, hourAngle);
      if (geometric && *geometric < kLowestRefractedAltitude) altitude = *geometric;
    }
    const float angle = kind == MoonEventKind::Transit ? StoreResult(altitude, "月南中の高度")
                                                       : StoreResult(position.Azimuth, NameOf(kind));
    StoreMoonEvent(result, kind, StoreResult(24.0 * t, NameOf(kind)), angle);
  } else {
    // Still running, or settled only on its 11th pass: the search does not count.
    StoreMoonEvent(result, kind, -1.0f, -1.0f);
  }
  return {t, passes, lowerPassage, 24.0 * t};
}

void ComputeMoonEvents(CalcState& state, DayResult& result, UnreachedEvent unreached) {
  const MoonSearchOutcome rise = SolveMoonEvent(state, result, MoonEventKind::Rise, 12.0, unreached);
  // A moonrise search that ended outside the date seeds 0; one that ran out of passes inside the
  // date still seeds its last hour.
  const double seed = rise.EventHour < 25.0 ? rise.EventHour : 0.0;
  SolveMoonEvent(state, result, MoonEventKind::Set, 12.0, unreached);

  double start = seed + 6.0;
  if (start > 24.0) start = 1.0;
  MoonSearchOutcome transit = SolveMoonEvent(state, result, MoonEventKind::Transit, start, unreached);

  // A search seeded this way can settle on the previous or next date's transit although the date
  // has one; one mean lunar day later (or earlier) the search finds the date's own.
  double t = transit.FinalDayFraction;
  if (transit.Passes <= 10 && (t < 0.0 || t > 1.0)) {
    const double retryStart = t < 0.0 ? 24.0 * t + kMeanLunarDayHours : 24.0 * t - kMeanLunarDayHours;
    transit = SolveMoonEvent(state, result, MoonEventKind::Transit, retryStart, unreached);
  }

  // The search heads for the nearest passage of the meridian, which can be the lower one; the
  // transit is the upper passage, half a lunar day away, towards the middle of the date.
  if (result.MoonTransit >= 0.0f && transit.LowerPassage) {
    t = transit.FinalDayFraction;
    const double retryStart = t < 0.5 ? 24.0 * t + kHalfMeanLunarDayHours : 24.0 * t - kHalfMeanLunarDayHours;
    transit = SolveMoonEvent(state, result, MoonEventKind::Transit, retryStart, unreached);
    if (transit.LowerPassage) StoreMoonEvent(result, MoonEventKind::Transit, -1.0f, -1.0f);
  }
}

}  // namespace nuvelo
