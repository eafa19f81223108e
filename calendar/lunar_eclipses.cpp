// The lunar eclipses on the whole earth: the full moons near a node, the least distance of the moon's
// centre from the earth's shadow's axis, and the contacts with the penumbra and the umbra.
#include "calendar/eclipses.h"

#include <algorithm>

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

std::vector<LunarEclipse> LunarEclipsesBetween(PreciseEphemeris& ephemeris, double from, double to, ShadowRule rule,
                                               LunarDetail detail) {
  std::vector<LunarEclipse> eclipses;
  for (const double k : SyzygiesNearNode(from, to, 0.5)) {
    const double fullMoon = PrecisePhaseInstant(MoonPhase::FullMoon, kFirstMeanNewMoon + kSynodicMonth * k);
    const auto distance = [rule](double t) { return ShadowAt(t, rule).Distance; };
    const auto fitted = [&ephemeris, rule](double t) { return ShadowOf(BodiesAt(ephemeris, t), rule).Distance; };
    // A full moon clear of the penumbra, or whose greatest falls clear outside the span, on the fitted
    // positions alone is one on the direct positions too.
    const double roughly = MinimumOf(fitted, fullMoon - kSearchHalfSpan, fullMoon + kSearchHalfSpan, kInstantTolerance);
    const ShadowGeometry fittedAt = ShadowOf(BodiesAt(ephemeris, roughly), rule);
    if (fittedAt.Distance - (fittedAt.Penumbra + fittedAt.MoonRadius) > kClearAngle || roughly < from - kClearDays ||
        roughly >= to + kClearDays) {
      continue;
    }
    const double greatest = MinimumOf(fitted, kAngleGuard, distance, fullMoon - kSearchHalfSpan,
                                      fullMoon + kSearchHalfSpan, kInstantTolerance);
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
    if (detail == LunarDetail::TypeAndGreatest) {
      eclipses.push_back(eclipse);
      continue;
    }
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
    eclipses.push_back(eclipse);
  }
  return eclipses;
}

}  // namespace nuvelo
