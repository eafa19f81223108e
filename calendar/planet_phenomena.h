#pragma once

#include <string_view>
#include <vector>

#include "calendar/planets.h"
#include "calendar/sky_places.h"

namespace nuvelo {

// The planets' phenomena the national almanac lists, each at the instant the geocentric apparent places
// (ApparentPlanetPlace, ApparentSunDirection) make it exact.
enum class PlanetPhenomenonKind {
  InferiorConjunction,     // 内合: Mercury or Venus between the earth and the sun, same ecliptic longitude
  SuperiorConjunction,     // 外合: Mercury or Venus beyond the sun, same ecliptic longitude
  Conjunction,             // 合: Mars to Neptune at the sun's ecliptic longitude
  Opposition,              // 衝: Mars to Neptune 180° from the sun in ecliptic longitude
  GreatestEastElongation,  // 東方最大離角: Mercury or Venus farthest from the sun (the angle), east of it
  GreatestWestElongation,  // 西方最大離角: the same, west of the sun
  Stationary,              // 留: the planet's ecliptic longitude stands still, its motion turning
  GreatestBrilliancy,      // 最大光度: Venus at its brightest, between greatest elongation and 内合
};

// "内合", "外合", "合", "衝", "東方最大離角", "西方最大離角", "留", "最大光度".
std::string_view PlanetPhenomenonName(PlanetPhenomenonKind kind);

struct PlanetPhenomenon {
  double Instant;  // Julian date, TT
  Planet Body;
  PlanetPhenomenonKind Kind;
  double Angle = -1.0;  // greatest elongation: the angle from the sun, degrees; -1 for the other kinds
};

// Every phenomenon of every planet with from <= instant < to (Julian dates, TT), in time order.
// Given: the planets' and the sun's apparent places sampled once a day, in the frame of date with the IAU
// 2000B nutation (the ecliptic longitudes are compared, so nutation in longitude cancels).
// Returned: conjunctions and oppositions at the zero of the planet's longitude less the sun's (or less 180°);
// greatest elongations at the maximum of the angle between the planet and the sun; 留 at the zero of the
// rate of the planet's longitude; Venus's 最大光度 at the minimum of its magnitude while its phase angle is
// over 90°. Each instant is closed in to under a second (留 to a few seconds: the rate turns slowly).
std::vector<PlanetPhenomenon> PlanetPhenomenaBetween(double from, double to);
// The same over the span of `sky`, whose places the search takes and keeps.
std::vector<PlanetPhenomenon> PlanetPhenomenaBetween(SkyPlacesOfSpan& sky);

}  // namespace nuvelo
