#pragma once

#include <string_view>
#include <vector>

#include "core/jst_minute.h"

namespace nuvelo {

class PreciseEphemeris;

// Solar and lunar eclipses from the calendar's precise positions (apparent_longitudes.h). Instants
// are Julian dates in TT; JstMinuteOf (core/jst_minute.h) prints them. A contact that does not occur
// is -1.
//
// Sizes: the earth's equatorial radius 6378.137 km (WGS 84), the sun's radius 696,000 km, the moon's
// radius 0.2725076 earth radii for the outer contacts of both kinds of eclipse and 0.2722810 earth
// radii (its mean radius to the valleys of its limb) for the inner contacts of a solar eclipse, its
// central magnitude and its type.
//
// The earth's shadow is enlarged for its atmosphere by one of two rules (ShadowRule), with the
// horizontal parallaxes π, the sun's semidiameter s☉, and 0.998340 for the earth's flattening at the
// latitudes the moon passes at. The umbra's radius seen from the earth's centre is
// - Chauvenet's rule (the default, the one Japan's national almanac prints its times with):
//   1.02 × (0.998340 π☾ + π☉ − s☉), the shadow's radius enlarged by 1/50;
// - Danjon's rule: 1.01 × 0.998340 π☾ + π☉ − s☉, the earth's radius enlarged by 1/100;
// and the penumbra's the same with + s☉. Danjon's rule gives umbral contacts up to about 30 s narrower
// (more for a short totality), penumbral ones about 1.5 min narrower, umbral magnitudes smaller by
// about 0.008.
enum class ShadowRule { Chauvenet, Danjon };

// A place on the earth: WGS 84 geodetic longitude (degrees east), latitude (degrees north) and
// height (metres).
struct EclipsePlace {
  double Longitude = 0.0;
  double Latitude = 0.0;
  double Elevation = 0.0;
};

enum class LunarEclipseType { Penumbral, Partial, Total };        // 半影, 部分, 皆既
enum class SolarEclipseType { Partial, Annular, Total, Hybrid };  // 部分, 金環, 皆既, 金環皆既

// Given: an eclipse's type.
// Returned: "半影月食", "部分月食", "皆既月食"; "部分日食", "金環日食", "皆既日食", "金環皆既日食".
std::string_view LunarEclipseTypeName(LunarEclipseType type);
std::string_view SolarEclipseTypeName(SolarEclipseType type);

// The contacts of a lunar eclipse, in time order.
enum LunarContact {
  kPenumbralBegin,  // 半影食の始め: the moon's limb touches the penumbra
  kPartialBegin,    // 部分食の始め: the moon's limb touches the umbra
  kTotalBegin,      // 皆既食の始め: the moon wholly inside the umbra
  kLunarGreatest,   // 食の最大: the moon's centre nearest the shadow's axis
  kTotalEnd,        // 皆既食の終わり
  kPartialEnd,      // 部分食の終わり
  kPenumbralEnd,    // 半影食の終わり
  kLunarContactCount
};
// Given: a `contact` (LunarContact).
// Returned: its name, "半影食の始め" … "半影食の終わり"; the empty text for any other number.
std::string_view LunarContactName(int contact);

struct LunarEclipse {
  LunarEclipseType Type = LunarEclipseType::Penumbral;
  double Contacts[kLunarContactCount] = {};  // Julian dates, TT; -1 for a phase that does not occur
  double UmbralMagnitude = 0.0;              // the fraction of the moon's diameter inside the umbra at greatest
                                             // eclipse (negative for a penumbral eclipse)
  double PenumbralMagnitude = 0.0;           // the same for the penumbra
  double Greatest() const { return Contacts[kLunarGreatest]; }
};

// Given: the span `from` <= t < `to`, Julian dates in TT; the `rule` of the shadow's enlargement.
// Returned: every lunar eclipse (penumbral ones included) whose greatest eclipse falls in the span.
// Notes: candidates are the full moons (PrecisePhaseInstant) near a node of the moon's orbit. Throws
//   CalculationError where a contact's search finds no bracket.
std::vector<LunarEclipse> LunarEclipsesBetween(double from, double to, ShadowRule rule = ShadowRule::Chauvenet);
// The same, with the fitted positions of `ephemeris` (kept for the caller's next search) where a search's
// choices allow them; the results are the same to the last bit.
std::vector<LunarEclipse> LunarEclipsesBetween(PreciseEphemeris& ephemeris, double from, double to,
                                               ShadowRule rule = ShadowRule::Chauvenet);

// One contact of a lunar eclipse seen from a place.
struct LunarContactView {
  int Contact = 0;            // LunarContact
  double Instant = -1.0;      // Julian date, TT
  double MoonAltitude = 0.0;  // degrees, the topocentric altitude of the moon's centre, no refraction
  double SunAltitude = 0.0;   // degrees, the same for the sun
  bool Visible = false;       // the moon above the horizon and the sun below (see LunarEclipseAt)
};

struct LocalLunarEclipse {
  std::vector<LunarContactView> Contacts;  // the contacts that occur, in time order
  bool PenumbralPhaseVisible = false;      // some instant of the phase visible
  bool PartialPhaseVisible = false;
  bool TotalPhaseVisible = false;
  // The place sees the eclipse: its own phase is visible, the umbral one (PartialPhaseVisible) of a
  // partial or total eclipse, the penumbral one of a penumbral eclipse. A partial or total eclipse of
  // which only the penumbral phase is visible is not seen.
  bool Seen = false;
};

// Given: an `eclipse`; a `place`; ΔT in seconds where it is not the program's own (for comparisons
//   with an ephemeris that uses another one).
// Returned: the eclipse seen from the place: its contacts with the altitudes then, and which phases
//   are visible.
// Notes: the moon counts as above the horizon while its upper limb is, with 35′ of refraction: its
//   centre's topocentric altitude above −(35′ + its semidiameter); the sun as below the horizon while
//   its upper limb is. A phase is visible when some instant of it is. The earth's rotation uses
//   UT1 = TT − ΔT, by default DeltaTSecondsAt of the Julian year.
LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place);
LocalLunarEclipse LunarEclipseAt(const LunarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds);
// The same, with the fitted positions of `ephemeris` where the visibility's choices allow them; the
// results are the same to the last bit.
LocalLunarEclipse LunarEclipseAt(PreciseEphemeris& ephemeris, const LunarEclipse& eclipse, const EclipsePlace& place);
LocalLunarEclipse LunarEclipseAt(PreciseEphemeris& ephemeris, const LunarEclipse& eclipse, const EclipsePlace& place,
                                 double deltaTSeconds);

struct SolarEclipse {
  SolarEclipseType Type = SolarEclipseType::Partial;
  double Greatest = -1.0;  // Julian date, TT: the shadow's axis nearest the earth's centre
  double Gamma = 0.0;      // that least distance, earth radii (the earth's flattening taken out), signed
                           // as the axis passes north (+) or south (−) of the centre
  double Magnitude = 0.0;  // central eclipses: the moon's apparent diameter over the sun's on the axis;
                           // partial ones: the fraction of the sun's diameter covered at the point of the
                           // earth nearest the axis
};

// Given: the span `from` <= t < `to`, Julian dates in TT.
// Returned: every solar eclipse whose greatest eclipse falls in the span.
// Notes: candidates are the new moons near a node. The type: total or annular as the umbra or the
//   antumbra reaches the earth's surface (on the axis, or for a non-central eclipse at the point
//   nearest the axis), hybrid when the central line begins or ends annular and is total at greatest
//   eclipse.
std::vector<SolarEclipse> SolarEclipsesBetween(double from, double to);
std::vector<SolarEclipse> SolarEclipsesBetween(PreciseEphemeris& ephemeris, double from, double to);

// An eclipse as a list of the year's events shows it: its type and the printed minute of its greatest
// eclipse (JstMinuteOf).
struct LunarEclipseMinute {
  LunarEclipseType Type;
  JstMinute Greatest;
};
struct SolarEclipseMinute {
  SolarEclipseType Type;
  JstMinute Greatest;
};

// Given: the span `from` <= t < `to`, Julian dates in TT; the `ephemeris` of the run.
// Returned: the eclipses LunarEclipsesBetween (with Chauvenet's rule) and SolarEclipsesBetween find, each
//   with its type and the minute its greatest is printed with: the very types and minutes.
// Notes: where the fitted positions settle them the direct search of the greatest is not run. Its least
//   lies where the function it minimises is within a few times its rounding of its least value; where
//   the fitted values rise by several guards within one printed minute either side of their own least,
//   and the type lies clear of its bounds there, that minute and type are the direct search's. The others
//   take the direct search.
std::vector<LunarEclipseMinute> LunarEclipseMinutesBetween(PreciseEphemeris& ephemeris, double from, double to);
std::vector<SolarEclipseMinute> SolarEclipseMinutesBetween(PreciseEphemeris& ephemeris, double from, double to);

// The local contacts of a solar eclipse, in time order.
enum SolarContact {
  kSolarBegin,     // 食の始め: the moon's limb touches the sun's
  kCentralBegin,   // 皆既食の始め or 金環食の始め
  kSolarGreatest,  // 食の最大: the centres nearest
  kCentralEnd,     // 皆既食の終わり or 金環食の終わり
  kSolarEnd,       // 食の終わり
  kSunrise,        // 日の出 while the eclipse is in progress
  kSunset,         // 日の入り while the eclipse is in progress
};

struct SolarContactView {
  int Contact = 0;           // SolarContact
  double Instant = -1.0;     // Julian date, TT
  double SunAltitude = 0.0;  // degrees, the sun's centre, no refraction
};

struct LocalSolarEclipse {
  bool Occurs = false;                     // the moon covers part of the sun at this place
  bool Seen = false;                       // and some of it with the sun above the horizon
  bool Central = false;                    // the place is in the umbra or the antumbra
  bool Total = false;                      // the umbra (the central phase is total, else annular)
  bool CentralSeen = false;                // some of the central phase with the sun above the horizon
  std::vector<SolarContactView> Contacts;  // the contacts that occur, in time order
  // 食分 at greatest, in every phase (the central one too): (Rs + Rm − d) / 2Rs, the part of the sun's
  // diameter through both centres that the moon covers, from the apparent radii of the sun and the moon
  // (its outer radius) and the centres' separation d.
  double Magnitude = 0.0;
  // In the central phase: the moon's apparent diameter over the sun's at greatest (its inner radius),
  // below 1 for an annular phase and above for a total one; 0 without a central phase.
  double DiameterRatio = 0.0;
  double Obscuration = 0.0;  // at greatest: the fraction of the sun's disk covered
  bool InProgressAtSunrise = false;
  bool InProgressAtSunset = false;
};
// Given: a `contact` (SolarContact); whether the central phase is `total`.
// Returned: its name: 食の始め, 食の最大, 食の終わり, 皆既食の始め, 金環食の終わり, 日の出 …; the empty
//   text for any other number.
std::string_view SolarContactName(int contact, bool total);

// Given: an `eclipse`; a `place`; ΔT in seconds where it is not the program's own.
// Returned: the eclipse seen from the place: whether it occurs and is seen there, its contacts with
//   the sun's altitude then, its magnitude and obscuration.
// Notes: the moon's topocentric position from the place's geodetic position and height. The sun counts
//   as above the horizon while its upper limb is, with 35′ of refraction (its centre above −50′ with the
//   mean semidiameter); sunrise and sunset are those instants. Throws CalculationError where a
//   contact's search finds no bracket.
LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place);
LocalSolarEclipse SolarEclipseAt(const SolarEclipse& eclipse, const EclipsePlace& place, double deltaTSeconds);
LocalSolarEclipse SolarEclipseAt(PreciseEphemeris& ephemeris, const SolarEclipse& eclipse, const EclipsePlace& place);
LocalSolarEclipse SolarEclipseAt(PreciseEphemeris& ephemeris, const SolarEclipse& eclipse, const EclipsePlace& place,
                                 double deltaTSeconds);

}  // namespace nuvelo
