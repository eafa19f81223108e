// The local circumstances of an eclipse: a lunar eclipse's contacts and phases as a place sees them,
// and a solar eclipse's contacts, magnitude, obscuration, sunrise and sunset at a place.
#include "calendar/eclipses.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "calendar/eclipse_geometry.h"
#include "core/jst_minute.h"

namespace nuvelo {

namespace {

using namespace eclipse_geometry;

// The horizon's refraction for visibility, radians.
constexpr double kHorizonRefraction = kEclipseHorizonRefraction * ERFA_DD2R;

// The most the centres' separation seen from a place changes in a day, radians: the moon's motion from
// the sun (at most about 17° a day, both motions added) and the place's turn under the moon (its
// parallax, at most 61.5′, swung at the earth's 15° an hour: 6.5° a day), rounded up.
constexpr double kMostSeparationRate = 30.0 * ERFA_DD2R;
// The most the sun's radius and the moon's outer radius seen from a place add up to, radians: 16.3′ at
// perihelion and 17.1′ at perigee with the moon overhead, rounded up.
constexpr double kLargestDisks = 0.6 * ERFA_DD2R;

// --- The observer ------------------------------------------------------------------------------------

// A place's position and zenith in the GCRS. The precession and nutation are taken at one instant of
// the eclipse (they move the place by under a metre in the hours of an eclipse); the earth's rotation
// angle at each instant from UT1 = TT − ΔT.
class PlaceInSky {
 public:
  PlaceInSky(const EclipsePlace& place, double tt, double deltaTSeconds) : DeltaTDays(deltaTSeconds / ERFA_DAYSEC) {
    const double longitude = place.Longitude * ERFA_DD2R, latitude = place.Latitude * ERFA_DD2R;
    if (eraGd2gc(ERFA_WGS84, longitude, latitude, place.Elevation, Terrestrial) != 0) {
      throw CalculationError("観測地の位置を地心座標に直せません（経度 " + std::to_string(place.Longitude) +
                             "°、緯度 " + std::to_string(place.Latitude) + "°）。");
    }
    Sxp(1e-3, Terrestrial, Terrestrial);
    Zenith[0] = std::cos(latitude) * std::cos(longitude);
    Zenith[1] = std::cos(latitude) * std::sin(longitude);
    Zenith[2] = std::sin(latitude);
    eraC2i06a(ERFA_DJ00, tt - ERFA_DJ00, CelestialToIntermediate);
  }

  // The place (km) and its zenith (unit vector) in the GCRS at `tt`.
  void At(double tt, double position[3], double zenith[3]) const {
    const double rotationAngle = eraEra00(ERFA_DJ00, tt - DeltaTDays - ERFA_DJ00);
    double polarMotion[3][3], toTerrestrial[3][3], c2i[3][3];
    eraIr(polarMotion);
    eraCr(const_cast<double(*)[3]>(CelestialToIntermediate), c2i);
    eraC2tcio(c2i, rotationAngle, polarMotion, toTerrestrial);
    Trxp(toTerrestrial, Terrestrial, position);
    Trxp(toTerrestrial, Zenith, zenith);
  }

 private:
  double DeltaTDays;
  double Terrestrial[3];
  double Zenith[3];
  double CelestialToIntermediate[3][3];
};

// The topocentric sun and moon at a place.
struct TopocentricBodies {
  double Sun[3];   // km
  double Moon[3];  // km
  double Zenith[3];
};

TopocentricBodies TopocentricOf(const PlaceInSky& observer, const Bodies& bodies, double tt) {
  TopocentricBodies seen{};
  double place[3];
  observer.At(tt, place, seen.Zenith);
  Pmp(bodies.Sun, place, seen.Sun);
  Pmp(bodies.Moon, place, seen.Moon);
  return seen;
}

TopocentricBodies TopocentricAt(const PlaceInSky& observer, double tt) {
  return TopocentricOf(observer, BodiesAt(tt), tt);
}

TopocentricBodies TopocentricAt(const PlaceInSky& observer, PreciseEphemeris& ephemeris, double tt) {
  return TopocentricOf(observer, BodiesAt(ephemeris, tt), tt);
}

// What the place sees of the two disks.
DiskView ViewOf(const TopocentricBodies& seen) {
  const double origin[3] = {0.0, 0.0, 0.0};
  const Bodies bodies{{seen.Sun[0], seen.Sun[1], seen.Sun[2]}, {seen.Moon[0], seen.Moon[1], seen.Moon[2]}};
  return DiskViewFrom(bodies, origin);
}

// Whether `f` is negative at `t`, from the fitted value `fitted(t)` where it lies clear of zero.
template <typename Fitted, typename F>
bool IsNegative(Fitted fitted, F f, double t, double guard) {
  return IsPositive(-fitted(t), guard, [&f, t] { return -f(t); });
}

// The altitude (degrees, no refraction) of a topocentric position.
double AltitudeOf(const double position[3], const double zenith[3]) {
  return std::asin(std::clamp(Pdp(position, zenith) / Pm(position), -1.0, 1.0)) * ERFA_DR2D;
}

// The altitude a body's centre has with its upper limb on the horizon, degrees.
double UpperLimbOnHorizon(double radiusKm, const double position[3]) {
  return -(kHorizonRefraction + AngularRadius(radiusKm, Pm(position))) * ERFA_DR2D;
}

// How far (degrees) the moon stands above the horizon and the sun below it, the smaller of the two:
// positive while a lunar eclipse can be seen.
double LunarViewMargin(const TopocentricBodies& seen) {
  const double moon =
      AltitudeOf(seen.Moon, seen.Zenith) - UpperLimbOnHorizon(kMoonRadiusOuter * kEarthRadiusKm, seen.Moon);
  const double sun = UpperLimbOnHorizon(kSunRadiusKm, seen.Sun) - AltitudeOf(seen.Sun, seen.Zenith);
  return std::min(moon, sun);
}

// A view margin at an instant: its value on the fitted positions, and the direct one once a choice has
// needed it (NaN until then).
struct Margin {
  double Fitted;
  double Direct = std::numeric_limits<double>::quiet_NaN();
};

// Whether the direct view margin (`direct`) is positive at some instant of [a, b], given its values
// there. The margin changes by at most 0.26 degree a minute (the earth's turn, and the moon's own
// motion), so an interval where even that rate cannot lift it above zero is done; others are halved.
// Each choice is made on the fitted margins (`fitted`) where they lie clear of it by the guard, else on
// the direct ones, so the answer is the direct margins' own.
template <typename Fitted, typename Direct>
bool PositiveSomewhere(const Fitted& fitted, const Direct& direct, double a, Margin& fa, double b, Margin& fb,
                       int depth = 0) {
  const auto directOf = [&direct](double t, Margin& margin) {
    if (std::isnan(margin.Direct)) margin.Direct = direct(t);
    return margin.Direct;
  };
  const auto positive = [&directOf](double t, Margin& margin) {
    return IsPositive(margin.Fitted, kDegreeGuard, [&directOf, t, &margin] { return directOf(t, margin); });
  };
  if (positive(a, fa) || positive(b, fb)) return true;
  constexpr double kRatePerDay = 0.26 * 1440.0;
  // The two margins' mean is within half the guard of the direct one, as each margin is.
  const double reach = (fa.Fitted + fb.Fitted) / 2.0 + kRatePerDay * (b - a) / 2.0;
  const bool cannotReach = std::abs(reach) > kDegreeGuard
                               ? reach <= 0.0
                               : (directOf(a, fa) + directOf(b, fb)) / 2.0 + kRatePerDay * (b - a) / 2.0 <= 0.0;
  if (cannotReach || depth > 20) return false;
  const double m = (a + b) / 2.0;
  Margin fm{fitted(m)};
  return PositiveSomewhere(fitted, direct, a, fa, m, fm, depth + 1) ||
         PositiveSomewhere(fitted, direct, m, fm, b, fb, depth + 1);
}

// The fraction of the sun's disk the moon's covers.
double ObscurationOf(const DiskView& view) {
  if (InCentralPhase(view)) return std::min(1.0, (view.MoonInner / view.Sun) * (view.MoonInner / view.Sun));
  const double r = view.Sun, s = view.MoonOuter, d = view.Separation;
  if (d >= r + s) return 0.0;
  if (d <= std::abs(r - s)) return std::min(1.0, (s / r) * (s / r));
  const double a = std::acos(std::clamp((d * d + r * r - s * s) / (2.0 * d * r), -1.0, 1.0));
  const double b = std::acos(std::clamp((d * d + s * s - r * r) / (2.0 * d * s), -1.0, 1.0));
  const double area =
      r * r * a + s * s * b - 0.5 * std::sqrt(std::max(0.0, (-d + r + s) * (d + r - s) * (d - r + s) * (d + r + s)));
  return area / (ERFA_DPI * r * r);
}

}  // namespace

std::string_view SolarContactName(int contact, bool total) {
  switch (contact) {
    case kSolarBegin: return "食の始め";
    case kCentralBegin: return total ? "皆既食の始め" : "金環食の始め";
    case kSolarGreatest: return "食の最大";
    case kCentralEnd: return total ? "皆既食の終わり" : "金環食の終わり";
    case kSolarEnd: return "食の終わり";
    case kSunrise: return "日の出";
    case kSunset: return "日の入り";
  }
  return {};
}

LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place) {
  PreciseEphemeris ephemeris;
  return LunarEclipseAt(ephemeris, eclipse, place);
}

LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds) {
  PreciseEphemeris ephemeris;
  return LunarEclipseAt(ephemeris, eclipse, place, deltaTSeconds);
}

LocalLunarEclipse LunarEclipseAt(PreciseEphemeris& ephemeris, const LunarEclipse& eclipse, const EclipsePlace& place) {
  return LunarEclipseAt(ephemeris, eclipse, place, DeltaTSecondsAt(eclipse.Greatest(), DeltaTYear::Julian));
}

LocalLunarEclipse LunarEclipseAt(PreciseEphemeris& ephemeris, const LunarEclipse& eclipse, const EclipsePlace& place,
                                 double deltaTSeconds) {
  const PlaceInSky observer(place, eclipse.Greatest(), deltaTSeconds);
  const auto margin = [&observer](double t) { return LunarViewMargin(TopocentricAt(observer, t)); };
  const auto fittedMargin = [&observer, &ephemeris](double t) {
    return LunarViewMargin(TopocentricAt(observer, ephemeris, t));
  };
  LocalLunarEclipse local;
  // The margins at the contacts are direct: the phases' searches start from them.
  Margin atContact[kLunarContactCount] = {};
  for (int contact = 0; contact < kLunarContactCount; ++contact) {
    const double instant = eclipse.Contacts[contact];
    if (instant < 0.0) continue;
    const TopocentricBodies seen = TopocentricAt(observer, instant);
    const double here = LunarViewMargin(seen);
    atContact[contact] = {here, here};
    local.Contacts.push_back(
        {contact, instant, AltitudeOf(seen.Moon, seen.Zenith), AltitudeOf(seen.Sun, seen.Zenith), here > 0.0});
  }
  const auto phaseVisible = [&](int begin, int end) {
    const double a = eclipse.Contacts[begin], b = eclipse.Contacts[end];
    if (a < 0.0) return false;
    const double m = eclipse.Greatest();
    Margin fa = atContact[begin], fm = atContact[kLunarGreatest], fb = atContact[end];
    return PositiveSomewhere(fittedMargin, margin, a, fa, m, fm) ||
           PositiveSomewhere(fittedMargin, margin, m, fm, b, fb);
  };
  local.PenumbralPhaseVisible = phaseVisible(kPenumbralBegin, kPenumbralEnd);
  local.PartialPhaseVisible = phaseVisible(kPartialBegin, kPartialEnd);
  local.TotalPhaseVisible = phaseVisible(kTotalBegin, kTotalEnd);
  local.Seen = eclipse.Type == LunarEclipseType::Penumbral ? local.PenumbralPhaseVisible : local.PartialPhaseVisible;
  return local;
}

LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place) {
  PreciseEphemeris ephemeris;
  return SolarEclipseAt(ephemeris, eclipse, place);
}

LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds) {
  PreciseEphemeris ephemeris;
  return SolarEclipseAt(ephemeris, eclipse, place, deltaTSeconds);
}

LocalSolarEclipse SolarEclipseAt(PreciseEphemeris& ephemeris, const SolarEclipse& eclipse, const EclipsePlace& place) {
  return SolarEclipseAt(ephemeris, eclipse, place, DeltaTSecondsAt(eclipse.Greatest, DeltaTYear::Julian));
}

LocalSolarEclipse SolarEclipseAt(PreciseEphemeris& ephemeris, const SolarEclipse& eclipse, const EclipsePlace& place,
                                 double deltaTSeconds) {
  const PlaceInSky observer(place, eclipse.Greatest, deltaTSeconds);
  // Every search below runs on the direct positions (viewAt) where its result is printed: a contact's
  // false position, the last passes of the greatest, the disks at greatest. Its samples and choices run
  // on the fitted ones (fittedView) wherever they are clear by the guard.
  const auto viewAt = [&observer](double t) { return ViewOf(TopocentricAt(observer, t)); };
  const auto fittedView = [&observer, &ephemeris](double t) { return ViewOf(TopocentricAt(observer, ephemeris, t)); };
  const auto overlap = [&viewAt](double t) {
    const DiskView view = viewAt(t);
    return view.Separation - (view.Sun + view.MoonOuter);
  };
  const auto fittedOverlap = [&fittedView](double t) {
    const DiskView view = fittedView(t);
    return view.Separation - (view.Sun + view.MoonOuter);
  };
  LocalSolarEclipse local;
  // The centres' separation is sampled every 10 minutes over the hours around the greatest eclipse on
  // the earth; the local greatest is settled about the least sample (the first of equal least ones).
  constexpr double kStep = 10.0 / 1440.0;
  const double first = eclipse.Greatest - kSearchHalfSpan;
  const int steps = static_cast<int>(2.0 * kSearchHalfSpan / kStep);
  std::vector<double> samples(steps + 1);
  for (int i = 0; i <= steps; ++i) samples[i] = fittedView(first + kStep * i).Separation;
  const double least = *std::min_element(samples.begin(), samples.end());
  // The search below settles within a step of some sample. Where even the least sample, less the most
  // the separation can fall in a step and the fit's bound, keeps the disks apart, they meet at no
  // instant it can settle on: the eclipse does not occur here.
  if (least - kMostSeparationRate * kStep - kAngleGuard > kLargestDisks) return local;
  int best = 0;
  double bestSeparation = 1e9;
  for (int i = 0; i <= steps; ++i) {
    // A sample farther than the guard from the least cannot be the least of the direct values.
    if (samples[i] > least + kAngleGuard) continue;
    const double separation = viewAt(first + kStep * i).Separation;
    if (separation < bestSeparation) {
      bestSeparation = separation;
      best = i;
    }
  }
  const double greatest = MinimumOf([&fittedView](double t) { return fittedView(t).Separation; }, kAngleGuard,
                                    [&viewAt](double t) { return viewAt(t).Separation; }, first + kStep * (best - 1),
                                    first + kStep * (best + 1), kInstantTolerance);
  if (!IsNegative(fittedOverlap, overlap, greatest, kAngleGuard)) return local;
  local.Occurs = true;
  double begin = greatest, end = greatest;
  while (IsNegative(fittedOverlap, overlap, begin, kAngleGuard)) begin -= kStep;
  while (IsNegative(fittedOverlap, overlap, end, kAngleGuard)) end += kStep;
  begin = ZeroOf(overlap, begin, greatest);
  end = ZeroOf(overlap, greatest, end);
  const DiskView atGreatest = viewAt(greatest);
  local.Magnitude = CoveredDiameterOf(atGreatest);
  local.Obscuration = ObscurationOf(atGreatest);
  std::vector<std::pair<int, double>> instants = {{kSolarBegin, begin}, {kSolarGreatest, greatest}, {kSolarEnd, end}};
  if (InCentralPhase(atGreatest)) {
    local.Central = true;
    local.Total = atGreatest.MoonInner > atGreatest.Sun;
    local.DiameterRatio = atGreatest.MoonInner / atGreatest.Sun;
    const auto outsideCentral = [&viewAt](double t) {
      const DiskView view = viewAt(t);
      return view.Separation - std::abs(view.Sun - view.MoonInner);
    };
    instants.push_back({kCentralBegin, ZeroOf(outsideCentral, begin, greatest)});
    instants.push_back({kCentralEnd, ZeroOf(outsideCentral, greatest, end)});
  }
  // Sunrise and sunset within the eclipse, from the sun's altitude each 10 minutes.
  const auto sunAboveRise = [&observer](double t) {
    const TopocentricBodies seen = TopocentricAt(observer, t);
    return AltitudeOf(seen.Sun, seen.Zenith) - kSunriseCentreAltitude;
  };
  const auto sunUp = [&observer, &ephemeris, &sunAboveRise](double t) {
    const TopocentricBodies seen = TopocentricAt(observer, ephemeris, t);
    return IsPositive(AltitudeOf(seen.Sun, seen.Zenith) - kSunriseCentreAltitude, kDegreeGuard,
                      [&sunAboveRise, t] { return sunAboveRise(t); });
  };
  bool seen = sunUp(begin);
  for (double a = begin; a < end; a += kStep) {
    const double b = std::min(end, a + kStep);
    const bool upAtA = sunUp(a), upAtB = sunUp(b);
    if (upAtB) seen = true;
    if (upAtA != upAtB) {
      const double crossing = ZeroOf(sunAboveRise, a, b);
      if (upAtB) {
        local.InProgressAtSunrise = true;
        instants.push_back({kSunrise, crossing});
      } else {
        local.InProgressAtSunset = true;
        instants.push_back({kSunset, crossing});
      }
    }
  }
  local.Seen = seen;
  if (local.Central) {
    for (const auto& [contact, instant] : instants) {
      if ((contact == kCentralBegin || contact == kCentralEnd) && sunUp(instant)) local.CentralSeen = true;
    }
  }
  std::sort(instants.begin(), instants.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [contact, instant] : instants) {
    const TopocentricBodies at = TopocentricAt(observer, instant);
    local.Contacts.push_back({contact, instant, AltitudeOf(at.Sun, at.Zenith)});
  }
  return local;
}

}  // namespace nuvelo
