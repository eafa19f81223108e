// The lunar eclipses on the whole earth: the full moons near a node, the least distance of the moon's
// centre from the earth's shadow's axis, and the contacts with the penumbra and the umbra.
#include "calendar/eclipses.h"

#include <algorithm>
#include <optional>

#include "calendar/eclipse_geometry.h"
#include "calendar/precise_events.h"

namespace nuvelo {

namespace {

using namespace eclipse_geometry;

// The moon's centre from the shadow's axis (the point opposite the sun) and the radii that meet it
// at the contacts, radians.
struct ShadowGeometry {
  double Distance;
  double Umbra;
  double Penumbra;
  double MoonRadius;
};

ShadowGeometry ShadowOf(const Bodies& bodies, ShadowRule rule) {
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

ShadowGeometry ShadowAt(double tt, ShadowRule rule) { return ShadowOf(BodiesAt(tt), rule); }

// A full moon near a node whose eclipse the fitted positions do not rule out: its instant, the fitted
// distance from the shadow's axis and the least of it in the search's bracket.
struct Candidate {
  double FullMoon;
  double Roughly;
};

// Given: the lunation `k` of a mean full moon near a node; the span; the `rule`.
// Returned: the candidate, or nothing where on the fitted positions alone the moon passes clear of the
//   penumbra, or its greatest falls clear outside the span (then so it does on the direct positions).
std::optional<Candidate> CandidateAt(PreciseEphemeris& ephemeris, double k, double from, double to, ShadowRule rule) {
  const double fullMoon = PrecisePhaseInstant(MoonPhase::FullMoon, kFirstMeanNewMoon + kSynodicMonth * k);
  const auto fitted = [&ephemeris, rule](double t) { return ShadowOf(BodiesAt(ephemeris, t), rule).Distance; };
  const double roughly = MinimumOf(fitted, fullMoon - kSearchHalfSpan, fullMoon + kSearchHalfSpan, kInstantTolerance);
  const ShadowGeometry fittedAt = ShadowOf(BodiesAt(ephemeris, roughly), rule);
  if (fittedAt.Distance - (fittedAt.Penumbra + fittedAt.MoonRadius) > kClearAngle || roughly < from - kClearDays ||
      roughly >= to + kClearDays) {
    return std::nullopt;
  }
  return Candidate{fullMoon, roughly};
}

// Given: a `candidate`; the span; the `rule`; whether the contacts are wanted.
// Returned: its eclipse on the direct positions: the greatest, the magnitudes, the type and, `withContacts`,
//   every contact (else they are -1); nothing where the moon misses the penumbra or the greatest falls
//   outside the span.
std::optional<LunarEclipse> EclipseOf(PreciseEphemeris& ephemeris, const Candidate& candidate, double from, double to,
                                      ShadowRule rule, bool withContacts) {
  const double fullMoon = candidate.FullMoon;
  const auto distance = [rule](double t) { return ShadowAt(t, rule).Distance; };
  const auto fitted = [&ephemeris, rule](double t) { return ShadowOf(BodiesAt(ephemeris, t), rule).Distance; };
  const double greatest = MinimumOf(fitted, kAngleGuard, distance, fullMoon - kSearchHalfSpan,
                                    fullMoon + kSearchHalfSpan, kInstantTolerance);
  if (greatest < from || greatest >= to) return std::nullopt;
  const ShadowGeometry atGreatest = ShadowAt(greatest, rule);
  LunarEclipse eclipse;
  eclipse.UmbralMagnitude =
      (atGreatest.Umbra + atGreatest.MoonRadius - atGreatest.Distance) / (2.0 * atGreatest.MoonRadius);
  eclipse.PenumbralMagnitude =
      (atGreatest.Penumbra + atGreatest.MoonRadius - atGreatest.Distance) / (2.0 * atGreatest.MoonRadius);
  if (eclipse.PenumbralMagnitude <= 0.0) return std::nullopt;
  eclipse.Type = eclipse.UmbralMagnitude >= 1.0  ? LunarEclipseType::Total
                 : eclipse.UmbralMagnitude > 0.0 ? LunarEclipseType::Partial
                                                 : LunarEclipseType::Penumbral;
  std::fill(std::begin(eclipse.Contacts), std::end(eclipse.Contacts), -1.0);
  eclipse.Contacts[kLunarGreatest] = greatest;
  if (!withContacts) return eclipse;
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
  // Every pair's searches start from the same three instants: the shadow there is taken once.
  const double starts[] = {greatest - kSearchHalfSpan, greatest, greatest + kSearchHalfSpan};
  const ShadowGeometry atStarts[] = {ShadowAt(starts[0], rule), atGreatest, ShadowAt(starts[2], rule)};
  const auto shadowAt = [&starts, &atStarts, rule](double t) {
    for (int i = 0; i < 3; ++i) {
      if (t == starts[i]) return atStarts[i];
    }
    return ShadowAt(t, rule);
  };
  for (const Pair& pair : pairs) {
    if (!pair.Occurs) continue;
    const auto outside = [&pair, &shadowAt](double t) {
      const ShadowGeometry shadow = shadowAt(t);
      return shadow.Distance - (shadow.*pair.Radius + pair.MoonSign * shadow.MoonRadius);
    };
    eclipse.Contacts[pair.Begin] = ZeroOf(outside, greatest - kSearchHalfSpan, greatest);
    eclipse.Contacts[pair.End] = ZeroOf(outside, greatest, greatest + kSearchHalfSpan);
  }
  return eclipse;
}

// How far the shadow's and the moon's edges must lie apart at the fitted least, radians, for the type
// read there to be the direct search's: far over the distance's spread between the two leasts, and the
// radii's change in the seconds between them (under 2e-7).
constexpr double kTypeClearAngle = 1e-5;

// Given: a `candidate` from the phase found near (PhaseInstantNear); the span.
// Returned: its eclipse's type and printed minute as the fitted positions settle them (SettleLeast) with
//   Chauvenet's rule, the moon in the penumbra or not (Type empty); nothing where they leave either open.
struct Settled {
  std::optional<LunarEclipseType> Type;
  JstMinute Greatest;
};
std::optional<Settled> SettledOf(PreciseEphemeris& ephemeris, const Candidate& candidate, double from, double to) {
  const auto fitted = [&ephemeris](double t) {
    return ShadowOf(BodiesAt(ephemeris, t), ShadowRule::Chauvenet).Distance;
  };
  const double halfSpan = kSearchHalfSpan - kNearPhaseMargin;
  const std::optional<LeastBracket> least =
      SettleLeast(fitted, kAngleGuard, candidate.Roughly, candidate.FullMoon - halfSpan, candidate.FullMoon + halfSpan);
  if (!least || least->Spread > kTypeClearAngle / 10.0) return std::nullopt;
  const ShadowGeometry at = ShadowOf(BodiesAt(ephemeris, candidate.Roughly), ShadowRule::Chauvenet);
  // The moon's edge against the penumbra's, and its far and near edges against the umbra's.
  const double edges[] = {at.Penumbra + at.MoonRadius - at.Distance, at.Umbra + at.MoonRadius - at.Distance,
                          at.Umbra - at.MoonRadius - at.Distance};
  for (const double edge : edges) {
    if (std::abs(edge) <= kTypeClearAngle) return std::nullopt;
  }
  // A moon clear of the penumbra, or a greatest outside the span, is no eclipse of the span.
  if (edges[0] < 0.0 || least->Late < from || least->Early >= to) return Settled{std::nullopt, {}};
  const std::optional<JstMinute> minute = SettledMinute(*least, from, to);
  if (!minute) return std::nullopt;
  const LunarEclipseType type = edges[2] > 0.0   ? LunarEclipseType::Total
                                : edges[1] > 0.0 ? LunarEclipseType::Partial
                                                 : LunarEclipseType::Penumbral;
  return Settled{type, *minute};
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

std::string_view LunarContactName(int contact) {
  constexpr std::string_view kNames[] = {"半影食の始め",   "部分食の始め",   "皆既食の始め",  "食の最大",
                                         "皆既食の終わり", "部分食の終わり", "半影食の終わり"};
  return contact >= 0 && contact < kLunarContactCount ? kNames[contact] : std::string_view{};
}

std::vector<LunarEclipse> LunarEclipsesBetween(double from, double to, ShadowRule rule) {
  PreciseEphemeris ephemeris;
  return LunarEclipsesBetween(ephemeris, from, to, rule);
}

std::vector<LunarEclipse> LunarEclipsesBetween(PreciseEphemeris& ephemeris, double from, double to, ShadowRule rule) {
  std::vector<LunarEclipse> eclipses;
  for (const double k : SyzygiesNearNode(from, to, 0.5)) {
    const std::optional<Candidate> candidate = CandidateAt(ephemeris, k, from, to, rule);
    if (!candidate) continue;
    if (const std::optional<LunarEclipse> eclipse = EclipseOf(ephemeris, *candidate, from, to, rule, true)) {
      eclipses.push_back(*eclipse);
    }
  }
  return eclipses;
}

std::vector<LunarEclipseMinute> LunarEclipseMinutesBetween(PreciseEphemeris& ephemeris, double from, double to) {
  std::vector<LunarEclipseMinute> minutes;
  for (const double k : SyzygiesNearNode(from, to, 0.5)) {
    const double near = PhaseInstantNear(MoonPhase::FullMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const auto fitted = [&ephemeris](double t) {
      return ShadowOf(BodiesAt(ephemeris, t), ShadowRule::Chauvenet).Distance;
    };
    const double roughly = MinimumOf(fitted, near - kSearchHalfSpan, near + kSearchHalfSpan, kInstantTolerance);
    if (const std::optional<Settled> settled = SettledOf(ephemeris, Candidate{near, roughly}, from, to)) {
      if (settled->Type) minutes.push_back({*settled->Type, settled->Greatest});
      continue;
    }
    const std::optional<Candidate> candidate = CandidateAt(ephemeris, k, from, to, ShadowRule::Chauvenet);
    if (!candidate) continue;
    if (const std::optional<LunarEclipse> eclipse =
            EclipseOf(ephemeris, *candidate, from, to, ShadowRule::Chauvenet, false)) {
      minutes.push_back({eclipse->Type, JstMinuteOf(eclipse->Greatest())});
    }
  }
  return minutes;
}

}  // namespace nuvelo
