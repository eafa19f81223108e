#pragma once

// What the eclipse searches share, for the calendar's eclipse sources only (lunar_eclipses.cpp,
// solar_eclipses.cpp, local_eclipses.cpp): ERFA's vector routines with const inputs, the spans and
// tolerances of the searches, the sun's and the moon's geocentric positions, the syzygies near a node
// and what a point of the earth sees of the two disks.

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calendar/apparent_longitudes.h"
#include "calendar/precise_ephemeris.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/jst_minute.h"
#include "core/roots.h"

namespace nuvelo::eclipse_geometry {

// ERFA's vector routines with const inputs.
inline double* Mutable(const double* v) { return const_cast<double*>(v); }
inline double Pdp(const double a[3], const double b[3]) { return eraPdp(Mutable(a), Mutable(b)); }
inline double Pm(const double a[3]) { return eraPm(Mutable(a)); }
inline double Sepp(const double a[3], const double b[3]) { return eraSepp(Mutable(a), Mutable(b)); }
inline void Pmp(const double a[3], const double b[3], double out[3]) { eraPmp(Mutable(a), Mutable(b), out); }
inline void Ppp(const double a[3], const double b[3], double out[3]) { eraPpp(Mutable(a), Mutable(b), out); }
inline void Sxp(double s, const double a[3], double out[3]) { eraSxp(s, Mutable(a), out); }
inline void Pn(const double a[3], double* length, double out[3]) { eraPn(Mutable(a), length, out); }
inline void Trxp(const double m[3][3], const double a[3], double out[3]) {
  eraTrxp(const_cast<double(*)[3]>(m), Mutable(a), out);
}

// The astronomical unit in km.
constexpr double kAuKm = ERFA_DAU / 1000.0;
// No eclipse happens when the mean syzygy's |sin F| exceeds 0.36; the margin keeps every candidate.
constexpr double kNodeLimit = 0.40;

// How far the instants the searches look at lie from the syzygy or the greatest eclipse, days: a
// penumbral lunar eclipse lasts at most about 6 hours, a solar eclipse at a place about 4 hours and
// on the whole earth about 6.
constexpr double kSearchHalfSpan = 0.3;
constexpr double kInstantTolerance = 1e-7;  // days (0.009 s)
constexpr int kZeroPassLimit = 200;

// How the searches lean on the fitted positions (PreciseEphemeris): a choice of a minimum's search, or a
// sign, is made on them only where the fitted values differ, or lie from zero, by more than the guard: an
// angle between directions (radians) by kAngleGuard, a distance in earth radii by kRadiiGuard, an altitude
// (degrees) by kDegreeGuard. Each guard is over twice the most the fitted and the direct values can differ
// by.
constexpr double kAngleGuard = 8.0 * kEphemerisFitBound;
constexpr double kRadiiGuard = 2000.0 * kEphemerisFitBound;
constexpr double kDegreeGuard = 8.0 * kEphemerisFitBound * 180.0 / ERFA_DPI;
// A syzygy is passed over on the fitted positions alone where, at the least of its fitted golden section,
// the disks or the shadow miss the moon by more than kClearAngle (radians; the greatest on the direct
// positions lies within milliseconds, where the distances differ by far less), or that least lies more
// than kClearDays outside the span.
constexpr double kClearAngle = 1e-6;
constexpr double kClearDays = 1e-3;

// How far either side of a fitted least the rise that settles where the direct search lands
// (LeastOfSearch) is looked for, days.
constexpr double kFirstSettleWidth = 0.1 / ERFA_DAYSEC;
constexpr double kLastSettleWidth = 30.0 / ERFA_DAYSEC;

// The list's searches start from the phase found near (PhaseInstantNear), within about a tenth of a second
// of the one the direct search's bracket is laid about (PrecisePhaseInstant): their settled least is
// held inside a bracket narrower by this margin, days (8.6 s), so that it lies inside the direct one.
constexpr double kNearPhaseMargin = 1e-4;

// Given: `fitted`, within half of `guard` of the function a direct search minimises over [a, b] to
//   kInstantTolerance (a distance near its least, curving upward); `least`, the fitted search's least.
// Returned: where the direct search lands (LeastOfSearch), or nothing where the fitted values leave it open.
template <typename Fitted>
std::optional<LeastBracket> SettleLeast(Fitted fitted, double guard, double least, double a, double b) {
  return LeastOfSearch(fitted, guard, least, a, b, kInstantTolerance, kFirstSettleWidth, kLastSettleWidth);
}

// Given: where a direct search lands (SettleLeast); the span `from` <= t < `to`.
// Returned: the printed minute (JstMinuteOf) of every instant of it, or nothing where it reaches out of
//   the span or over the rounding of a minute.
inline std::optional<JstMinute> SettledMinute(const LeastBracket& least, double from, double to) {
  if (least.Early < from || least.Late >= to) return std::nullopt;
  const JstMinute early = JstMinuteOf(least.Early), late = JstMinuteOf(least.Late);
  if (early.Minute != late.Minute || early.Date.Year != late.Date.Year || early.Date.Month != late.Date.Month ||
      early.Date.Day != late.Date.Day) {
    return std::nullopt;
  }
  return early;
}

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

inline Bodies BodiesAt(double tt) {
  Bodies bodies{};
  ApparentSunPosition(tt, bodies.Sun);
  ApparentMoonPosition(tt, bodies.Moon);
  Sxp(kAuKm, bodies.Sun, bodies.Sun);
  Sxp(kAuKm, bodies.Moon, bodies.Moon);
  return bodies;
}

// The same from the fitted positions.
inline Bodies BodiesAt(PreciseEphemeris& ephemeris, double tt) {
  Bodies bodies{};
  ephemeris.SunPosition(tt, bodies.Sun);
  ephemeris.MoonPosition(tt, bodies.Moon);
  Sxp(kAuKm, bodies.Sun, bodies.Sun);
  Sxp(kAuKm, bodies.Moon, bodies.Moon);
  return bodies;
}

inline double AngularRadius(double radiusKm, double distanceKm) { return std::asin(radiusKm / distanceKm); }

// How far a true new or full moon lies from its mean instant, at most, days: the periodic terms of the
// moon's and the sun's orbits add up to under 0.65 day.
constexpr double kMeanSyzygySpread = 1.0;

// The mean syzygies near a node whose eclipse could have its greatest in `from` to `to`: lunation numbers
// plus 0 (new) or 0.5 (full). A search settles within kSearchHalfSpan of its true syzygy, so a mean
// syzygy farther outside the span than that, kMeanSyzygySpread and kClearDays is one no search keeps.
inline std::vector<double> SyzygiesNearNode(double from, double to, double phase) {
  std::vector<double> lunations;
  const double reach = kMeanSyzygySpread + kSearchHalfSpan + kClearDays;
  const int first = static_cast<int>(std::floor((from - kFirstMeanNewMoon) / kSynodicMonth)) - 1;
  const int last = static_cast<int>(std::floor((to - kFirstMeanNewMoon) / kSynodicMonth)) + 1;
  for (int lunation = first; lunation <= last; ++lunation) {
    const double k = lunation + phase;
    const double mean = kFirstMeanNewMoon + kSynodicMonth * k;
    if (mean < from - reach || mean >= to + reach) continue;
    const double f = (kArgumentOfLatitudeAtZero + kArgumentOfLatitudePerLunation * k) * ERFA_DD2R;
    if (std::abs(std::sin(f)) < kNodeLimit) lunations.push_back(k);
  }
  return lunations;
}

// What a point of the earth's surface (km, GCRS) sees: the centres' separation and the radii, radians.
struct DiskView {
  double Separation;
  double Sun;
  double MoonOuter;
  double MoonInner;
};

inline DiskView DiskViewFrom(const Bodies& bodies, const double point[3]) {
  double sun[3], moon[3];
  Pmp(bodies.Sun, point, sun);
  Pmp(bodies.Moon, point, moon);
  return {Sepp(sun, moon), AngularRadius(kSunRadiusKm, Pm(sun)),
          AngularRadius(kMoonRadiusOuter * kEarthRadiusKm, Pm(moon)),
          AngularRadius(kMoonRadiusInner * kEarthRadiusKm, Pm(moon))};
}

inline bool InCentralPhase(const DiskView& view) { return view.Separation < std::abs(view.Sun - view.MoonInner); }

// The part of the sun's diameter through both centres that the moon covers: (Rs + Rm − d) / 2Rs.
inline double CoveredDiameterOf(const DiskView& view) {
  return (view.Sun + view.MoonOuter - view.Separation) / (2.0 * view.Sun);
}

}  // namespace nuvelo::eclipse_geometry
