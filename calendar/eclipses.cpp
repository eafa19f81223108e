#include "calendar/eclipses.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "calendar/apparent_longitudes.h"
#include "calendar/precise_events.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/jst_minute.h"
#include "core/roots.h"

namespace nuvelo {

namespace {

// ERFA's vector routines with const inputs.
double* Mutable(const double* v) { return const_cast<double*>(v); }
double Pdp(const double a[3], const double b[3]) { return eraPdp(Mutable(a), Mutable(b)); }
double Pm(const double a[3]) { return eraPm(Mutable(a)); }
double Sepp(const double a[3], const double b[3]) { return eraSepp(Mutable(a), Mutable(b)); }
void Pmp(const double a[3], const double b[3], double out[3]) { eraPmp(Mutable(a), Mutable(b), out); }
void Ppp(const double a[3], const double b[3], double out[3]) { eraPpp(Mutable(a), Mutable(b), out); }
void Sxp(double s, const double a[3], double out[3]) { eraSxp(s, Mutable(a), out); }
void Pn(const double a[3], double* length, double out[3]) { eraPn(Mutable(a), length, out); }
void Trxp(const double m[3][3], const double a[3], double out[3]) {
  eraTrxp(const_cast<double(*)[3]>(m), Mutable(a), out);
}

// The astronomical unit in km.
constexpr double kAuKm = ERFA_DAU / 1000.0;
// The horizon's refraction for visibility, radians.
constexpr double kHorizonRefraction = kEclipseHorizonRefraction * ERFA_DD2R;
// No eclipse happens when the mean syzygy's |sin F| exceeds 0.36; the margin keeps every candidate.
constexpr double kNodeLimit = 0.40;

// How far the instants the searches look at lie from the syzygy or the greatest eclipse, days: a
// penumbral lunar eclipse lasts at most about 6 hours, a solar eclipse at a place about 4 hours and
// on the whole earth about 6.
constexpr double kSearchHalfSpan = 0.3;
constexpr double kInstantTolerance = 1e-7;  // days (0.009 s)
constexpr int kZeroPassLimit = 200;

// The zero of `f` between a and b, where f changes sign: the middle of the false-position bracket.
template <typename F>
double ZeroOf(F f, double a, double b) {
  const double fa = f(a), fb = f(b);
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  if ((fa > 0.0) == (fb > 0.0)) {
    throw CalculationError("食の接触の時刻を挟む区間が見つかりません（ユリウス日 " + std::to_string(a) + "）。");
  }
  return FalsePosition(f, a, fa, b, fb, kInstantTolerance, kZeroPassLimit).Midpoint();
}

// The sun's and the moon's apparent geocentric positions (GCRS, km).
struct Bodies {
  double Sun[3];
  double Moon[3];
};

Bodies BodiesAt(double tt) {
  Bodies bodies{};
  ApparentSunPosition(tt, bodies.Sun);
  ApparentMoonPosition(tt, bodies.Moon);
  Sxp(kAuKm, bodies.Sun, bodies.Sun);
  Sxp(kAuKm, bodies.Moon, bodies.Moon);
  return bodies;
}

double AngularRadius(double radiusKm, double distanceKm) { return std::asin(radiusKm / distanceKm); }

// --- Lunar eclipses ----------------------------------------------------------------------------------

// The moon's centre from the shadow's axis (the point opposite the sun) and the radii that meet it
// at the contacts, radians.
struct ShadowGeometry {
  double Distance;
  double Umbra;
  double Penumbra;
  double MoonRadius;
};

ShadowGeometry ShadowAt(double tt, ShadowRule rule) {
  const Bodies bodies = BodiesAt(tt);
  double antisun[3];
  Sxp(-1.0, bodies.Sun, antisun);
  const double moonDistance = Pm(bodies.Moon), sunDistance = Pm(bodies.Sun);
  const double moonParallax = AngularRadius(kEarthRadiusKm, moonDistance);
  const double sunParallax = AngularRadius(kEarthRadiusKm, sunDistance);
  const double sunRadius = AngularRadius(kSunRadiusKm, sunDistance);
  const double moonRadius = AngularRadius(kMoonRadiusOuter * kEarthRadiusKm, moonDistance);
  const double earth = kParallaxFlattening * moonParallax;
  if (rule == ShadowRule::Chauvenet) {
    return {Sepp(bodies.Moon, antisun), kChauvenetEnlargement * (earth + sunParallax - sunRadius),
            kChauvenetEnlargement * (earth + sunParallax + sunRadius), moonRadius};
  }
  return {Sepp(bodies.Moon, antisun), kDanjonEnlargement * earth + sunParallax - sunRadius,
          kDanjonEnlargement * earth + sunParallax + sunRadius, moonRadius};
}

// The mean syzygies of `from` to `to` near a node: lunation numbers plus 0 (new) or 0.5 (full).
std::vector<double> SyzygiesNearNode(double from, double to, double phase) {
  std::vector<double> lunations;
  const int first = static_cast<int>(std::floor((from - kFirstMeanNewMoon) / kSynodicMonth)) - 1;
  const int last = static_cast<int>(std::floor((to - kFirstMeanNewMoon) / kSynodicMonth)) + 1;
  for (int lunation = first; lunation <= last; ++lunation) {
    const double k = lunation + phase;
    const double f = (kArgumentOfLatitudeAtZero + kArgumentOfLatitudePerLunation * k) * ERFA_DD2R;
    if (std::abs(std::sin(f)) < kNodeLimit) lunations.push_back(k);
  }
  return lunations;
}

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

TopocentricBodies TopocentricAt(const PlaceInSky& observer, double tt) {
  const Bodies bodies = BodiesAt(tt);
  TopocentricBodies seen{};
  double place[3];
  observer.At(tt, place, seen.Zenith);
  Pmp(bodies.Sun, place, seen.Sun);
  Pmp(bodies.Moon, place, seen.Moon);
  return seen;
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

// Whether the view margin is positive at some instant of [a, b], given its values there. The margin
// changes by at most 0.26 degree a minute (the earth's turn, and the moon's own motion), so an interval
// where even that rate cannot lift it above zero is done; others are halved.
template <typename Margin>
bool PositiveSomewhere(Margin margin, double a, double fa, double b, double fb, int depth = 0) {
  if (fa > 0.0 || fb > 0.0) return true;
  constexpr double kRatePerDay = 0.26 * 1440.0;
  if ((fa + fb) / 2.0 + kRatePerDay * (b - a) / 2.0 <= 0.0 || depth > 20) return false;
  const double m = (a + b) / 2.0, fm = margin(m);
  return PositiveSomewhere(margin, a, fa, m, fm, depth + 1) || PositiveSomewhere(margin, m, fm, b, fb, depth + 1);
}

// --- Solar eclipses ----------------------------------------------------------------------------------

// The earth's surface as the unit sphere: positions in earth radii with the component along the
// earth's axis stretched by 1 / (1 − f).
struct SphereFrame {
  double Pole[3];
  void ToSphere(const double v[3], double out[3]) const {
    const double along = Pdp(v, Pole);
    double shift[3];
    Sxp(along * (1.0 / (1.0 - kEarthFlattening) - 1.0), Pole, shift);
    Ppp(v, shift, out);
    Sxp(1.0 / kEarthRadiusKm, out, out);
  }
  void FromSphere(const double v[3], double out[3]) const {
    const double along = Pdp(v, Pole);
    double shift[3];
    Sxp(along * ((1.0 - kEarthFlattening) - 1.0), Pole, shift);
    Ppp(v, shift, out);
    Sxp(kEarthRadiusKm, out, out);
  }
};

SphereFrame SphereFrameAt(double tt) {
  double c2i[3][3];
  eraC2i06a(ERFA_DJ00, tt - ERFA_DJ00, c2i);
  SphereFrame frame{};
  for (int i = 0; i < 3; ++i) frame.Pole[i] = c2i[2][i];
  return frame;
}

// The shadow's axis at `tt` in the sphere frame: its foot (the point nearest the centre), its
// direction towards the sun and the foot's distance from the centre.
struct Axis {
  double Foot[3];
  double Direction[3];
  double Distance;
};

Axis AxisAt(const SphereFrame& frame, const Bodies& bodies) {
  double sun[3], moon[3], towardsSun[3];
  frame.ToSphere(bodies.Sun, sun);
  frame.ToSphere(bodies.Moon, moon);
  Pmp(sun, moon, towardsSun);
  Axis axis{};
  double length = 0.0;
  Pn(towardsSun, &length, axis.Direction);
  double along[3];
  Sxp(Pdp(moon, axis.Direction), axis.Direction, along);
  Pmp(moon, along, axis.Foot);
  axis.Distance = Pm(axis.Foot);
  return axis;
}

// What a point of the earth's surface (km, GCRS) sees: the centres' separation and the radii, radians.
struct DiskView {
  double Separation;
  double Sun;
  double MoonOuter;
  double MoonInner;
};

DiskView DiskViewFrom(const Bodies& bodies, const double point[3]) {
  double sun[3], moon[3];
  Pmp(bodies.Sun, point, sun);
  Pmp(bodies.Moon, point, moon);
  return {Sepp(sun, moon), AngularRadius(kSunRadiusKm, Pm(sun)),
          AngularRadius(kMoonRadiusOuter * kEarthRadiusKm, Pm(moon)),
          AngularRadius(kMoonRadiusInner * kEarthRadiusKm, Pm(moon))};
}

bool InCentralPhase(const DiskView& view) { return view.Separation < std::abs(view.Sun - view.MoonInner); }

// The part of the sun's diameter through both centres that the moon covers: (Rs + Rm − d) / 2Rs.
double CoveredDiameterOf(const DiskView& view) {
  return (view.Sun + view.MoonOuter - view.Separation) / (2.0 * view.Sun);
}

// The global magnitude: in the central phase the diameter ratio, else the covered part of the diameter.
double MagnitudeOf(const DiskView& view) {
  if (InCentralPhase(view)) return view.MoonInner / view.Sun;
  return CoveredDiameterOf(view);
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

// The point of the earth's surface the eclipse is judged at for the axis: where the axis meets the
// surface on the sun's side, or for an axis that misses the earth the surface point nearest it.
void JudgedPoint(const SphereFrame& frame, const Axis& axis, double point[3]) {
  double onSphere[3];
  if (axis.Distance < 1.0) {
    double rise[3];
    Sxp(std::sqrt(1.0 - axis.Distance * axis.Distance), axis.Direction, rise);
    Ppp(axis.Foot, rise, onSphere);
  } else {
    Sxp(1.0 / axis.Distance, axis.Foot, onSphere);
  }
  frame.FromSphere(onSphere, point);
}

DiskView JudgedView(const SphereFrame& frame, double tt) {
  const Bodies bodies = BodiesAt(tt);
  double point[3];
  JudgedPoint(frame, AxisAt(frame, bodies), point);
  return DiskViewFrom(bodies, point);
}

}  // namespace

std::string_view LunarEclipseTypeName(LunarEclipseType type) {
  switch (type) {
    case LunarEclipseType::Penumbral: return "半影月食";
    case LunarEclipseType::Partial: return "部分月食";
    case LunarEclipseType::Total: return "皆既月食";
  }
  return {};
}

std::string_view SolarEclipseTypeName(SolarEclipseType type) {
  switch (type) {
    case SolarEclipseType::Partial: return "部分日食";
    case SolarEclipseType::Annular: return "金環日食";
    case SolarEclipseType::Total: return "皆既日食";
    case SolarEclipseType::Hybrid: return "金環皆既日食";
  }
  return {};
}

std::string_view LunarContactName(int contact) {
  constexpr std::string_view kNames[] = {"半影食の始め",   "部分食の始め",   "皆既食の始め",  "食の最大",
                                         "皆既食の終わり", "部分食の終わり", "半影食の終わり"};
  return contact >= 0 && contact < kLunarContactCount ? kNames[contact] : std::string_view{};
}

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

std::vector<LunarEclipse> LunarEclipsesBetween(double from, double to, ShadowRule rule) {
  std::vector<LunarEclipse> eclipses;
  for (const double k : SyzygiesNearNode(from, to, 0.5)) {
    const double fullMoon = PrecisePhaseInstant(MoonPhase::FullMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const auto distance = [rule](double t) { return ShadowAt(t, rule).Distance; };
    const double greatest =
        MinimumOf(distance, fullMoon - kSearchHalfSpan, fullMoon + kSearchHalfSpan, kInstantTolerance);
    if (greatest < from || greatest >= to) continue;
    const ShadowGeometry atGreatest = ShadowAt(greatest, rule);
    LunarEclipse eclipse;
    eclipse.UmbralMagnitude =
        (atGreatest.Umbra + atGreatest.MoonRadius - atGreatest.Distance) / (2.0 * atGreatest.MoonRadius);
    eclipse.PenumbralMagnitude =
        (atGreatest.Penumbra + atGreatest.MoonRadius - atGreatest.Distance) / (2.0 * atGreatest.MoonRadius);
    if (eclipse.PenumbralMagnitude <= 0.0) continue;
    eclipse.Type = eclipse.UmbralMagnitude >= 1.0  ? LunarEclipseType::Total
                   : eclipse.UmbralMagnitude > 0.0 ? LunarEclipseType::Partial
                                                   : LunarEclipseType::Penumbral;
    std::fill(std::begin(eclipse.Contacts), std::end(eclipse.Contacts), -1.0);
    eclipse.Contacts[kLunarGreatest] = greatest;
    // Each pair of contacts: the moon's centre at the penumbra's or the umbra's radius plus or minus its own.
    struct Pair {
      int Begin, End;
      double ShadowGeometry::*Radius;
      double MoonSign;
      bool Occurs;
    };
    // clang-format off
    const Pair pairs[] = {
        {kPenumbralBegin, kPenumbralEnd, &ShadowGeometry::Penumbra, 1.0, true},
        {kPartialBegin, kPartialEnd, &ShadowGeometry::Umbra, 1.0, eclipse.Type != LunarEclipseType::Penumbral},
        {kTotalBegin, kTotalEnd, &ShadowGeometry::Umbra, -1.0, eclipse.Type == LunarEclipseType::Total},
    };
    // clang-format on
    for (const Pair& pair : pairs) {
      if (!pair.Occurs) continue;
      const auto outside = [&pair, rule](double t) {
        const ShadowGeometry shadow = ShadowAt(t, rule);
        return shadow.Distance - (shadow.*pair.Radius + pair.MoonSign * shadow.MoonRadius);
      };
      eclipse.Contacts[pair.Begin] = ZeroOf(outside, greatest - kSearchHalfSpan, greatest);
      eclipse.Contacts[pair.End] = ZeroOf(outside, greatest, greatest + kSearchHalfSpan);
    }
    eclipses.push_back(eclipse);
  }
  return eclipses;
}

LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place) {
  return LunarEclipseAt(eclipse, place, DeltaTSecondsAt(eclipse.Greatest(), DeltaTYear::Julian));
}

LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds) {
  const PlaceInSky observer(place, eclipse.Greatest(), deltaTSeconds);
  const auto margin = [&observer](double t) { return LunarViewMargin(TopocentricAt(observer, t)); };
  LocalLunarEclipse local;
  for (int contact = 0; contact < kLunarContactCount; ++contact) {
    const double instant = eclipse.Contacts[contact];
    if (instant < 0.0) continue;
    const TopocentricBodies seen = TopocentricAt(observer, instant);
    local.Contacts.push_back({contact, instant, AltitudeOf(seen.Moon, seen.Zenith), AltitudeOf(seen.Sun, seen.Zenith),
                              LunarViewMargin(seen) > 0.0});
  }
  const auto phaseVisible = [&](int begin, int end) {
    const double a = eclipse.Contacts[begin], b = eclipse.Contacts[end];
    if (a < 0.0) return false;
    const double m = eclipse.Greatest();
    const double fa = margin(a), fm = margin(m), fb = margin(b);
    return PositiveSomewhere(margin, a, fa, m, fm) || PositiveSomewhere(margin, m, fm, b, fb);
  };
  local.PenumbralPhaseVisible = phaseVisible(kPenumbralBegin, kPenumbralEnd);
  local.PartialPhaseVisible = phaseVisible(kPartialBegin, kPartialEnd);
  local.TotalPhaseVisible = phaseVisible(kTotalBegin, kTotalEnd);
  local.Seen = eclipse.Type == LunarEclipseType::Penumbral ? local.PenumbralPhaseVisible : local.PartialPhaseVisible;
  return local;
}

std::vector<SolarEclipse> SolarEclipsesBetween(double from, double to) {
  std::vector<SolarEclipse> eclipses;
  for (const double k : SyzygiesNearNode(from, to, 0.0)) {
    const double newMoon = PrecisePhaseInstant(MoonPhase::NewMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const SphereFrame frame = SphereFrameAt(newMoon);
    const auto axisDistance = [&frame](double t) { return AxisAt(frame, BodiesAt(t)).Distance; };
    const double greatest =
        MinimumOf(axisDistance, newMoon - kSearchHalfSpan, newMoon + kSearchHalfSpan, kInstantTolerance);
    if (greatest < from || greatest >= to) continue;
    const Bodies bodies = BodiesAt(greatest);
    const Axis axis = AxisAt(frame, bodies);
    double point[3];
    JudgedPoint(frame, axis, point);
    const DiskView view = DiskViewFrom(bodies, point);
    if (view.Separation >= view.Sun + view.MoonOuter) continue;
    SolarEclipse eclipse;
    eclipse.Greatest = greatest;
    eclipse.Gamma = std::copysign(axis.Distance, Pdp(axis.Foot, frame.Pole));
    eclipse.Magnitude = MagnitudeOf(view);
    const bool totalHere = view.MoonInner > view.Sun;
    if (axis.Distance < 1.0) {
      eclipse.Type = totalHere ? SolarEclipseType::Total : SolarEclipseType::Annular;
      if (totalHere) {
        // The umbra is longest at greatest eclipse, where the surface is nearest the moon; a central
        // line that begins or ends annular makes the eclipse hybrid.
        const auto outside = [&axisDistance](double t) { return axisDistance(t) - 1.0; };
        for (const double end : {ZeroOf(outside, greatest - kSearchHalfSpan, greatest),
                                 ZeroOf(outside, greatest, greatest + kSearchHalfSpan)}) {
          const DiskView atEnd = JudgedView(frame, end);
          if (atEnd.MoonInner < atEnd.Sun) eclipse.Type = SolarEclipseType::Hybrid;
        }
      }
    } else if (InCentralPhase(view)) {
      eclipse.Type = totalHere ? SolarEclipseType::Total : SolarEclipseType::Annular;
    } else {
      eclipse.Type = SolarEclipseType::Partial;
    }
    eclipses.push_back(eclipse);
  }
  return eclipses;
}

LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place) {
  return SolarEclipseAt(eclipse, place, DeltaTSecondsAt(eclipse.Greatest, DeltaTYear::Julian));
}

LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds) {
  const PlaceInSky observer(place, eclipse.Greatest, deltaTSeconds);
  const auto viewAt = [&observer](double t) {
    const TopocentricBodies seen = TopocentricAt(observer, t);
    const double origin[3] = {0.0, 0.0, 0.0};
    const Bodies bodies{{seen.Sun[0], seen.Sun[1], seen.Sun[2]}, {seen.Moon[0], seen.Moon[1], seen.Moon[2]}};
    return DiskViewFrom(bodies, origin);
  };
  const auto overlap = [&viewAt](double t) {
    const DiskView view = viewAt(t);
    return view.Separation - (view.Sun + view.MoonOuter);
  };
  LocalSolarEclipse local;
  // The centres' separation is sampled every 10 minutes over the hours around the greatest eclipse on
  // the earth; the local greatest is settled about the least sample.
  constexpr double kStep = 10.0 / 1440.0;
  const double first = eclipse.Greatest - kSearchHalfSpan;
  const int steps = static_cast<int>(2.0 * kSearchHalfSpan / kStep);
  int best = 0;
  double bestSeparation = 1e9;
  for (int i = 0; i <= steps; ++i) {
    const double separation = viewAt(first + kStep * i).Separation;
    if (separation < bestSeparation) {
      bestSeparation = separation;
      best = i;
    }
  }
  const double greatest = MinimumOf([&viewAt](double t) { return viewAt(t).Separation; }, first + kStep * (best - 1),
                                    first + kStep * (best + 1), kInstantTolerance);
  if (overlap(greatest) >= 0.0) return local;
  local.Occurs = true;
  double begin = greatest, end = greatest;
  while (overlap(begin) < 0.0) begin -= kStep;
  while (overlap(end) < 0.0) end += kStep;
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
  bool seen = sunAboveRise(begin) > 0.0;
  for (double a = begin; a < end; a += kStep) {
    const double b = std::min(end, a + kStep);
    const double fa = sunAboveRise(a), fb = sunAboveRise(b);
    if (fb > 0.0) seen = true;
    if ((fa > 0.0) != (fb > 0.0)) {
      const double crossing = ZeroOf(sunAboveRise, a, b);
      if (fb > 0.0) {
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
      if ((contact == kCentralBegin || contact == kCentralEnd) && sunAboveRise(instant) > 0.0) local.CentralSeen = true;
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
