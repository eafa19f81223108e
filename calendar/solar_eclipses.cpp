// The solar eclipses on the whole earth: the new moons near a node, the least distance of the shadow's
// axis from the earth's centre, gamma, the magnitude and the type.
#include "calendar/eclipses.h"

#include <cmath>
#include <optional>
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

// Whether the central line ends annular between a and b, where the axis leaves the surface (its distance
// less one earth radius, `fittedOutside`, changes sign), on the fitted positions (`fittedView`): nothing
// where the bracket's signs or the ratio there lie within the guards, else the answer the direct
// positions give.
template <typename FittedOutside, typename FittedView>
std::optional<bool> FittedAnnularAtEnd(FittedOutside fittedOutside, FittedView fittedView, double a, double b) {
  const double fa = fittedOutside(a), fb = fittedOutside(b);
  if (std::abs(fa) <= kRadiiGuard || std::abs(fb) <= kRadiiGuard || (fa > 0.0) == (fb > 0.0)) return std::nullopt;
  const RootBracket end = FalsePosition(fittedOutside, a, fa, b, fb, kInstantTolerance, kZeroPassLimit);
  if (end.High - end.Low > kInstantTolerance) return std::nullopt;
  const DiskView atEnd = fittedView(end.Midpoint());
  const double ratio = atEnd.MoonInner / atEnd.Sun;
  if (std::abs(ratio - 1.0) <= kEndRatioGuard) return std::nullopt;
  return ratio < 1.0;
}

// A new moon near a node whose eclipse the fitted positions do not rule out: its instant, the earth's
// frame then and the least of the fitted axis's distance in the search's bracket.
struct Candidate {
  double NewMoon;
  SphereFrame Frame;
  double Roughly;
};

// The axis's distance from the earth's centre at an instant, on the fitted positions.
double FittedAxisDistance(PreciseEphemeris& ephemeris, const SphereFrame& frame, double t) {
  return AxisAt(frame, BodiesAt(ephemeris, t)).Distance;
}

// Given: the lunation `k` of a mean new moon near a node; the span.
// Returned: the candidate, or nothing where on the fitted positions alone the disks miss each other
//   everywhere on the earth, or the greatest falls clear outside the span (then so they do on the
//   direct positions).
std::optional<Candidate> CandidateAt(PreciseEphemeris& ephemeris, double k, double from, double to) {
  const double newMoon = PrecisePhaseInstant(MoonPhase::NewMoon, kFirstMeanNewMoon + kSynodicMonth * k);
  const SphereFrame frame = SphereFrameAt(newMoon);
  const auto fitted = [&frame, &ephemeris](double t) { return FittedAxisDistance(ephemeris, frame, t); };
  const double roughly = MinimumOf(fitted, newMoon - kSearchHalfSpan, newMoon + kSearchHalfSpan, kInstantTolerance);
  const DiskView fittedView = JudgedView(frame, BodiesAt(ephemeris, roughly));
  if (fittedView.Separation - (fittedView.Sun + fittedView.MoonOuter) > kClearAngle || roughly < from - kClearDays ||
      roughly >= to + kClearDays) {
    return std::nullopt;
  }
  return Candidate{newMoon, frame, roughly};
}

// Given: a `candidate`; the span.
// Returned: its eclipse on the direct positions, or nothing where the disks miss or the greatest falls
//   outside the span.
std::optional<SolarEclipse> EclipseOf(PreciseEphemeris& ephemeris, const Candidate& candidate, double from, double to) {
  const double newMoon = candidate.NewMoon;
  const SphereFrame& frame = candidate.Frame;
  const auto axisDistance = [&frame](double t) { return AxisAt(frame, BodiesAt(t)).Distance; };
  const auto fitted = [&frame, &ephemeris](double t) { return FittedAxisDistance(ephemeris, frame, t); };
  const double greatest = MinimumOf(fitted, kRadiiGuard, axisDistance, newMoon - kSearchHalfSpan,
                                    newMoon + kSearchHalfSpan, kInstantTolerance);
  if (greatest < from || greatest >= to) return std::nullopt;
  const Bodies bodies = BodiesAt(greatest);
  const Axis axis = AxisAt(frame, bodies);
  double point[3];
  JudgedPoint(frame, axis, point);
  const DiskView view = DiskViewFrom(bodies, point);
  if (view.Separation >= view.Sun + view.MoonOuter) return std::nullopt;
  SolarEclipse eclipse;
  eclipse.Greatest = greatest;
  eclipse.Gamma = std::copysign(axis.Distance, Pdp(axis.Foot, frame.Pole));
  eclipse.Magnitude = MagnitudeOf(view);
  const bool totalHere = view.MoonInner > view.Sun;
  if (axis.Distance < 1.0) {
    eclipse.Type = totalHere ? SolarEclipseType::Total : SolarEclipseType::Annular;
    if (totalHere) {
      // The umbra is longest at greatest eclipse, where the surface is nearest the moon; a central line
      // that begins or ends annular makes the eclipse hybrid. The instants of its ends are not printed:
      // they are taken on the fitted positions where those settle the answer.
      const auto outside = [&axisDistance](double t) { return axisDistance(t) - 1.0; };
      const auto fittedOutside = [&fitted](double t) { return fitted(t) - 1.0; };
      const auto fittedView = [&frame, &ephemeris](double t) { return JudgedView(frame, BodiesAt(ephemeris, t)); };
      for (const auto& [a, b] :
           {std::pair(greatest - kSearchHalfSpan, greatest), std::pair(greatest, greatest + kSearchHalfSpan)}) {
        const std::optional<bool> fittedAnswer = FittedAnnularAtEnd(fittedOutside, fittedView, a, b);
        bool annular = false;
        if (fittedAnswer) {
          annular = *fittedAnswer;
        } else {
          const DiskView atEnd = JudgedView(frame, BodiesAt(ZeroOf(outside, a, b)));
          annular = atEnd.MoonInner < atEnd.Sun;
        }
        if (annular) eclipse.Type = SolarEclipseType::Hybrid;
      }
    }
  } else if (InCentralPhase(view)) {
    eclipse.Type = totalHere ? SolarEclipseType::Total : SolarEclipseType::Annular;
  } else {
    eclipse.Type = SolarEclipseType::Partial;
  }
  return eclipse;
}

// How far the type's quantities must lie from their bounds at the fitted least for the type read there to
// be the direct search's: the axis's distance from one earth radius (earth radii), a separation from the
// disks' sum or difference (radians) and the diameters' ratio from 1. Between the two leasts the axis's
// distance differs by its spread; the point judged moves off the axis by as much, and along it by at most
// the square root of twice that (0.005 earth radii for a spread of 1e-5): each far within its bound.
constexpr double kTypeClearRadii = 1e-4;
constexpr double kTypeClearAngle = 1e-5;
constexpr double kTypeClearRatio = 1e-3;
constexpr double kLargestSettledSpread = 1e-5;  // earth radii

// Given: a `candidate` from the phase found near (PhaseInstantNear); the span.
// Returned: its eclipse's type and printed minute as the fitted positions settle them (SettleLeast), or
//   the disks missing (Type empty); nothing where they leave either open.
struct Settled {
  std::optional<SolarEclipseType> Type;
  JstMinute Greatest;
};
std::optional<Settled> SettledOf(PreciseEphemeris& ephemeris, const Candidate& candidate, double from, double to) {
  const SphereFrame& frame = candidate.Frame;
  const auto fitted = [&frame, &ephemeris](double t) { return FittedAxisDistance(ephemeris, frame, t); };
  const double halfSpan = kSearchHalfSpan - kNearPhaseMargin;
  const std::optional<LeastBracket> least =
      SettleLeast(fitted, kRadiiGuard, candidate.Roughly, candidate.NewMoon - halfSpan, candidate.NewMoon + halfSpan);
  if (!least || least->Spread > kLargestSettledSpread) return std::nullopt;
  const Bodies bodies = BodiesAt(ephemeris, candidate.Roughly);
  const Axis axis = AxisAt(frame, bodies);
  double point[3];
  JudgedPoint(frame, axis, point);
  const DiskView view = DiskViewFrom(bodies, point);
  const auto clear = [](double value, double bound) { return std::abs(value) > bound; };
  const double missing = view.Separation - (view.Sun + view.MoonOuter);
  if (!clear(missing, kTypeClearAngle)) return std::nullopt;
  // Disks that miss, or a greatest outside the span, are no eclipse of the span.
  if (missing > 0.0 || least->Late < from || least->Early >= to) return Settled{std::nullopt, {}};
  if (!clear(axis.Distance - 1.0, kTypeClearRadii)) return std::nullopt;
  const bool central = axis.Distance < 1.0 || view.Separation < std::abs(view.Sun - view.MoonInner);
  if (axis.Distance >= 1.0 && !clear(view.Separation - std::abs(view.Sun - view.MoonInner), kTypeClearAngle)) {
    return std::nullopt;
  }
  if (central && !clear(view.MoonInner / view.Sun - 1.0, kTypeClearRatio)) return std::nullopt;
  SolarEclipseType type = SolarEclipseType::Partial;
  if (central) type = view.MoonInner > view.Sun ? SolarEclipseType::Total : SolarEclipseType::Annular;
  if (type == SolarEclipseType::Total && axis.Distance < 1.0) {
    const auto fittedOutside = [&fitted](double t) { return fitted(t) - 1.0; };
    const auto fittedView = [&frame, &ephemeris](double t) { return JudgedView(frame, BodiesAt(ephemeris, t)); };
    const double middle = candidate.Roughly;
    for (const auto& [a, b] :
         {std::pair(middle - kSearchHalfSpan, middle), std::pair(middle, middle + kSearchHalfSpan)}) {
      const std::optional<bool> annular = FittedAnnularAtEnd(fittedOutside, fittedView, a, b);
      if (!annular) return std::nullopt;
      if (*annular) type = SolarEclipseType::Hybrid;
    }
  }
  const std::optional<JstMinute> minute = SettledMinute(*least, from, to);
  if (!minute) return std::nullopt;
  return Settled{type, *minute};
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
    const std::optional<Candidate> candidate = CandidateAt(ephemeris, k, from, to);
    if (!candidate) continue;
    if (const std::optional<SolarEclipse> eclipse = EclipseOf(ephemeris, *candidate, from, to)) {
      eclipses.push_back(*eclipse);
    }
  }
  return eclipses;
}

std::vector<SolarEclipseMinute> SolarEclipseMinutesBetween(PreciseEphemeris& ephemeris, double from, double to) {
  std::vector<SolarEclipseMinute> minutes;
  for (const double k : SyzygiesNearNode(from, to, 0.0)) {
    // The frame of the phase found near differs from the one at the precise phase by far under the guard.
    const double near = PhaseInstantNear(MoonPhase::NewMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const SphereFrame frame = SphereFrameAt(near);
    const auto fitted = [&frame, &ephemeris](double t) { return FittedAxisDistance(ephemeris, frame, t); };
    const double roughly = MinimumOf(fitted, near - kSearchHalfSpan, near + kSearchHalfSpan, kInstantTolerance);
    if (const std::optional<Settled> settled = SettledOf(ephemeris, Candidate{near, frame, roughly}, from, to)) {
      if (settled->Type) minutes.push_back({*settled->Type, settled->Greatest});
      continue;
    }
    const std::optional<Candidate> candidate = CandidateAt(ephemeris, k, from, to);
    if (!candidate) continue;
    if (const std::optional<SolarEclipse> eclipse = EclipseOf(ephemeris, *candidate, from, to)) {
      minutes.push_back({eclipse->Type, JstMinuteOf(eclipse->Greatest)});
    }
  }
  return minutes;
}

}  // namespace nuvelo
