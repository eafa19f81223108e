// The solar eclipses on the whole earth: the new moons near a node, the least distance of the shadow's
// axis from the earth's centre, gamma, the magnitude and the type.
#include "calendar/eclipses.h"

#include <cmath>
#include <utility>

#include "calendar/eclipse_geometry.h"
#include "calendar/precise_events.h"

namespace nuvelo {

namespace {

using namespace eclipse_geometry;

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

// The global magnitude: in the central phase the diameter ratio, else the covered part of the diameter.
double MagnitudeOf(const DiskView& view) {
  if (InCentralPhase(view)) return view.MoonInner / view.Sun;
  return CoveredDiameterOf(view);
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

DiskView JudgedView(const SphereFrame& frame, const Bodies& bodies) {
  double point[3];
  JudgedPoint(frame, AxisAt(frame, bodies), point);
  return DiskViewFrom(bodies, point);
}

// How far from 1 the moon's apparent diameter over the sun's, where the central line ends, is taken on
// the fitted positions. The line's end found on them lies where the axis is within the guard and a
// bracket's rounding of the surface, so the point judged there lies within 0.002 earth radii of the
// direct one along the axis: the ratio differs by under 1e-4.
constexpr double kEndRatioGuard = 1e-3;

// Whether the central line ends annular between a and b, where the axis leaves the surface (`outside`,
// the axis's distance less one earth radius, changes sign): on the direct positions (`outside`,
// `directView`), or on the fitted ones (`fittedOutside`, `fittedView`) where the bracket's signs and the
// ratio there lie clear of the guards, for the same answer. Throws CalculationError where the direct
// positions find no bracket.
template <typename FittedOutside, typename FittedView, typename Outside, typename DirectView>
bool AnnularAtEnd(FittedOutside fittedOutside, FittedView fittedView, Outside outside, DirectView directView, double a,
                  double b) {
  const double fa = fittedOutside(a), fb = fittedOutside(b);
  if (std::abs(fa) > kRadiiGuard && std::abs(fb) > kRadiiGuard && (fa > 0.0) != (fb > 0.0)) {
    const RootBracket end = FalsePosition(fittedOutside, a, fa, b, fb, kInstantTolerance, kZeroPassLimit);
    if (end.High - end.Low <= kInstantTolerance) {
      const DiskView atEnd = fittedView(end.Midpoint());
      const double ratio = atEnd.MoonInner / atEnd.Sun;
      if (std::abs(ratio - 1.0) > kEndRatioGuard) return ratio < 1.0;
    }
  }
  const DiskView atEnd = directView(ZeroOf(outside, a, b));
  return atEnd.MoonInner < atEnd.Sun;
}

}  // namespace

std::string_view SolarEclipseTypeName(SolarEclipseType type) {
  switch (type) {
    case SolarEclipseType::Partial: return "部分日食";
    case SolarEclipseType::Annular: return "金環日食";
    case SolarEclipseType::Total: return "皆既日食";
    case SolarEclipseType::Hybrid: return "金環皆既日食";
  }
  return {};
}

std::vector<SolarEclipse> SolarEclipsesBetween(double from, double to) {
  PreciseEphemeris ephemeris;
  return SolarEclipsesBetween(ephemeris, from, to);
}

std::vector<SolarEclipse> SolarEclipsesBetween(PreciseEphemeris& ephemeris, double from, double to) {
  std::vector<SolarEclipse> eclipses;
  for (const double k : SyzygiesNearNode(from, to, 0.0)) {
    const double newMoon = PrecisePhaseInstant(MoonPhase::NewMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const SphereFrame frame = SphereFrameAt(newMoon);
    const auto axisDistance = [&frame](double t) { return AxisAt(frame, BodiesAt(t)).Distance; };
    const auto fitted = [&frame, &ephemeris](double t) { return AxisAt(frame, BodiesAt(ephemeris, t)).Distance; };
    const double roughly = MinimumOf(fitted, newMoon - kSearchHalfSpan, newMoon + kSearchHalfSpan, kInstantTolerance);
    const DiskView fittedView = JudgedView(frame, BodiesAt(ephemeris, roughly));
    if (fittedView.Separation - (fittedView.Sun + fittedView.MoonOuter) > kClearAngle || roughly < from - kClearDays ||
        roughly >= to + kClearDays) {
      continue;
    }
    const double greatest = MinimumOf(fitted, kRadiiGuard, axisDistance, newMoon - kSearchHalfSpan,
                                      newMoon + kSearchHalfSpan, kInstantTolerance);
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
        const auto fittedOutside = [&fitted](double t) { return fitted(t) - 1.0; };
        const auto fittedAt = [&frame, &ephemeris](double t) { return JudgedView(frame, BodiesAt(ephemeris, t)); };
        const auto directAt = [&frame](double t) { return JudgedView(frame, BodiesAt(t)); };
        for (const auto& [a, b] :
             {std::pair(greatest - kSearchHalfSpan, greatest), std::pair(greatest, greatest + kSearchHalfSpan)}) {
          if (AnnularAtEnd(fittedOutside, fittedAt, outside, directAt, a, b)) eclipse.Type = SolarEclipseType::Hybrid;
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

}  // namespace nuvelo
