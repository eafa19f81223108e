// The planets against Astronomy Engine (tools/planet_reference, the tables in tests/fixtures): each
// planet's rise, set, transit, magnitude, elongation, constellation and observing hours at a few places,
// their phenomena 2000-2100, close approaches and occultations, and the meteor showers' maxima.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "almanac/planet_sky.h"
#include "calendar/close_approaches.h"
#include "calendar/constellations.h"
#include "calendar/meteor_showers.h"
#include "calendar/planet_phenomena.h"
#include "calendar/planets.h"
#include "calendar/sky_places.h"
#include "core/constants.h"
#include "core/jst_minute.h"

namespace nuvelo {
namespace {

std::vector<std::string> FixtureLines(const char* name) {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

Planet PlanetOfKey(const std::string& key) {
  for (const Planet planet : kPlanets) {
    if (PlanetKey(planet) == key) return planet;
  }
  ADD_FAILURE() << "no planet " << key;
  return Planet::Mercury;
}

// The JST date of an instant's printed minute, as text.
std::string PrintedDate(double tt) {
  const JstMinute m = JstMinuteOf(tt);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", m.Date.Year, m.Date.Month, m.Date.Day);
  return text;
}

// Whether the printed minute of `tt` lies within `minutes` of a midnight (JST), where two instants within
// the tolerance may fall on different dates.
bool NearMidnight(double tt, double minutes) {
  const int minute = JstMinuteOf(tt).Minute;
  return minute < minutes || minute > kMinutesPerDay - minutes;
}

// Rise, set and transit within 1 minute (the goal of a printed minute; the two ephemerides and their ΔT
// differ by seconds), azimuths within 0.1°, the transit altitude within 0.05° (the same refraction term on
// both sides), magnitudes within 0.1 (the same formulae on both sides' geometry), elongations within 0.1°,
// the same constellation, and the observing hours within 2 minutes (the reference samples every minute).
TEST(PlanetsOfDay, MatchTheReferenceAtFourPlaces) {
  for (const std::string& line : FixtureLines("planets_of_day_reference.txt")) {
    SCOPED_TRACE(line);
    char place[32], date[16], key[16], constellation[8];
    double lon, lat, elev, rise, riseAz, set, setAz, transit, transitAlt, magnitude, elongation, obsBegin, obsEnd;
    ASSERT_EQ(std::sscanf(line.c_str(), "%31s %lf %lf %lf %15s %15s %lf %lf %lf %lf %lf %lf %lf %lf %7s %lf %lf", place,
                          &lon, &lat, &elev, date, key, &rise, &riseAz, &set, &setAz, &transit, &transitAlt, &magnitude,
                          &elongation, constellation, &obsBegin, &obsEnd),
              17);
    int year, month, day;
    ASSERT_EQ(std::sscanf(date, "%d-%d-%d", &year, &month, &day), 3);
    const Planet planet = PlanetOfKey(key);
    const std::vector<PlanetOfDay> days = ComputePlanetsOfDay({lon, lat, elev}, {year, month, day});
    const PlanetOfDay& got = days[static_cast<int>(planet)];
    ASSERT_EQ(got.Body, planet);
    const auto sameEvent = [](double expected, double actual, double tolerance, const char* what) {
      if (expected < 0.0) {
        EXPECT_EQ(actual, -1.0) << what;
      } else {
        EXPECT_NEAR(actual, expected, tolerance) << what;
      }
    };
    sameEvent(rise, got.Rise, 1.0 / 60.0, "rise");
    sameEvent(set, got.Set, 1.0 / 60.0, "set");
    sameEvent(transit, got.Transit, 1.0 / 60.0, "transit");
    sameEvent(riseAz, got.RiseAzimuth, 0.1, "rise azimuth");
    sameEvent(setAz, got.SetAzimuth, 0.1, "set azimuth");
    ASSERT_EQ(got.TransitAltitude.has_value(), transit >= 0.0);
    if (got.TransitAltitude) {
      EXPECT_NEAR(*got.TransitAltitude, transitAlt, 0.05);
    }
    EXPECT_NEAR(got.Magnitude, magnitude, 0.1);
    EXPECT_NEAR(got.Elongation, elongation, 0.1);
    EXPECT_EQ(got.Constellation.Abbreviation, constellation);
    sameEvent(obsBegin, got.ObservableBegin, 2.0 / 60.0, "observable begin");
    sameEvent(obsEnd, got.ObservableEnd, 2.0 / 60.0, "observable end");
  }
}

// Wherever a place may be, every value is a number, and an event that does not occur is -1 with its
// azimuth: near the poles a planet south of the equator neither rises nor sets, and one north of it
// stays up; a high place lowers the horizon.
TEST(PlanetsOfDay, NoNanAndMinusOneWithoutAnEvent) {
  struct Case {
    Observer place;
    CalendarDate date;
  };
  const Case kCases[] = {
      {{135.0, 89.9, 0.0}, {2027, 6, 21}}, {{-45.0, -89.9, 0.0}, {2027, 12, 21}},
      {{25.0, 70.0, 0.0}, {2027, 3, 15}},  {{139.7, 35.7, 8848.0}, {2027, 3, 15}},
      {{180.0, 0.0, 0.0}, {2000, 1, 1}},   {{-180.0, -66.5, 100.0}, {2100, 12, 31}},
  };
  bool sawNeverRising = false;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.place.Latitude);
    for (const PlanetOfDay& day : ComputePlanetsOfDay(c.place, c.date)) {
      for (const double value : {day.Rise, day.RiseAzimuth, day.Set, day.SetAzimuth, day.Transit, day.Magnitude,
                                 day.Elongation, day.ObservableBegin, day.ObservableEnd}) {
        EXPECT_TRUE(std::isfinite(value)) << PlanetName(day.Body);
      }
      EXPECT_EQ(day.Rise < 0.0, day.RiseAzimuth < 0.0);
      EXPECT_EQ(day.Set < 0.0, day.SetAzimuth < 0.0);
      EXPECT_EQ(day.ObservableBegin < 0.0, day.ObservableEnd < 0.0);
      if (day.TransitAltitude) {
        EXPECT_TRUE(std::isfinite(*day.TransitAltitude));
      }
      if (day.Rise < 0.0 && day.Set < 0.0 && day.TransitAltitude && *day.TransitAltitude < 0.0) sawNeverRising = true;
    }
  }
  EXPECT_TRUE(sawNeverRising) << "near a pole some planet stays below the horizon all day";
}

struct ReferencePhenomenon {
  double Instant;
  Planet Body;
  PlanetPhenomenonKind Kind;
  double Angle;
};

PlanetPhenomenonKind KindOfKey(const std::string& key) {
  static const std::map<std::string, PlanetPhenomenonKind> kKinds = {
      {"inferior", PlanetPhenomenonKind::InferiorConjunction}, {"superior", PlanetPhenomenonKind::SuperiorConjunction},
      {"conjunction", PlanetPhenomenonKind::Conjunction},      {"opposition", PlanetPhenomenonKind::Opposition},
      {"east", PlanetPhenomenonKind::GreatestEastElongation},  {"west", PlanetPhenomenonKind::GreatestWestElongation},
      {"stationary", PlanetPhenomenonKind::Stationary},        {"brilliancy", PlanetPhenomenonKind::GreatestBrilliancy},
  };
  return kKinds.at(key);
}

std::vector<ReferencePhenomenon> ReferencePhenomena() {
  std::vector<ReferencePhenomenon> reference;
  for (const std::string& line : FixtureLines("planet_phenomena_2000-2100_tt.txt")) {
    double tt, angle;
    char planet[16], kind[16];
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf %15s %15s %lf", &tt, planet, kind, &angle), 4) << line;
    reference.push_back({tt, PlanetOfKey(planet), KindOfKey(kind), angle});
  }
  return reference;
}

// Every phenomenon from 0:00 JST on January 1 of `first` to that of the year after `last` matches one of the
// reference in that span, of the same planet and kind, one to one: conjunctions and oppositions within 10
// minutes, greatest elongations within 15 (a flat maximum: the reference's truncated series put two of
// Mercury's about 11 minutes from this program's, where eraPlan94 and the full VSOP87 agree with each other),
// each on the same printed date (unless the reference lies within the tolerance of midnight), the angles
// within 0.1°; 留 and Venus's greatest brilliancy within 2 hours (flat extrema: a few arc seconds of the
// ephemerides move them by an hour). The worst differences are printed for the record.
void ComparePhenomenaOfYears(const std::vector<ReferencePhenomenon>& all, int first, int last) {
  SCOPED_TRACE(first);
  const double from = TerrestrialJulianDateAtJstMidnight({first, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({last + 1, 1, 1});
  std::vector<ReferencePhenomenon> reference;
  for (const ReferencePhenomenon& r : all) {
    if (r.Instant >= from && r.Instant < to) reference.push_back(r);
  }
  ASSERT_FALSE(reference.empty());
  const std::vector<PlanetPhenomenon> found = PlanetPhenomenaBetween(from, to);
  std::vector<bool> used(found.size(), false);
  double worstSharp = 0.0, worstFlat = 0.0, worstAngle = 0.0;
  for (const ReferencePhenomenon& r : reference) {
    const bool flat = r.Kind == PlanetPhenomenonKind::Stationary || r.Kind == PlanetPhenomenonKind::GreatestBrilliancy;
    const bool elongation = r.Kind == PlanetPhenomenonKind::GreatestEastElongation ||
                            r.Kind == PlanetPhenomenonKind::GreatestWestElongation;
    const double tolerance = flat ? 120.0 : elongation ? 15.0 : 10.0;  // minutes
    std::size_t best = found.size();
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (used[i] || found[i].Body != r.Body || found[i].Kind != r.Kind) continue;
      if (best == found.size() || std::abs(found[i].Instant - r.Instant) < std::abs(found[best].Instant - r.Instant)) {
        best = i;
      }
    }
    SCOPED_TRACE(PrintedDate(r.Instant) + " " + std::string(PlanetName(r.Body)) + " " +
                 std::string(PlanetPhenomenonName(r.Kind)));
    ASSERT_LT(best, found.size()) << "not found";
    used[best] = true;
    const double minutes = std::abs(found[best].Instant - r.Instant) * kMinutesPerDay;
    EXPECT_LT(minutes, tolerance);
    (flat ? worstFlat : worstSharp) = std::max(flat ? worstFlat : worstSharp, minutes);
    if (!flat && !NearMidnight(r.Instant, tolerance)) {
      EXPECT_EQ(PrintedDate(found[best].Instant), PrintedDate(r.Instant));
    }
    if (r.Angle >= 0.0) {
      EXPECT_NEAR(found[best].Angle, r.Angle, 0.1);
      worstAngle = std::max(worstAngle, std::abs(found[best].Angle - r.Angle));
    } else {
      EXPECT_EQ(found[best].Angle, -1.0);
    }
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_TRUE(used[i]) << "not in the reference: " << PrintedDate(found[i].Instant) << " "
                         << PlanetName(found[i].Body) << " " << PlanetPhenomenonName(found[i].Kind);
  }
  std::printf(
      "%d-%d worst: %.2f min (conjunctions, oppositions, elongations), %.1f min (留, 最大光度), %.4f° (angles)\n",
      first, last, worstSharp, worstFlat, worstAngle);
}

// Eight years spread over the century, the first and the last among them; between them they hold every
// kind of phenomenon of every planet that has it (Mars's 衝 and 合, Venus's 内合 and 最大光度 included).
TEST(PlanetPhenomena, MatchTheReferenceInYearsAcrossTheCentury) {
  const std::vector<ReferencePhenomenon> reference = ReferencePhenomena();
  for (const int year : {2000, 2013, 2027, 2041, 2055, 2069, 2084, 2100})
    ComparePhenomenaOfYears(reference, year, year);
}

// The whole century in one span (about 30 s of computing): run with --gtest_also_run_disabled_tests.
TEST(PlanetPhenomena, DISABLED_MatchTheReference2000To2100) {
  ComparePhenomenaOfYears(ReferencePhenomena(), 2000, 2100);
}

// Close approaches 2020-2030, one to one with the reference, separations within 0.05°: the moon's within
// 10 minutes; two planets' within an hour, since they close on each other by as little as a few minutes
// of arc a day, so that an arc second of either ephemeris moves the instant by many minutes.
TEST(CloseApproaches, MatchTheReference2020To2030) {
  const double from = TerrestrialJulianDateAtJstMidnight({2020, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({2031, 1, 1});
  const std::vector<CloseApproach> found = CloseApproachesBetween(from, to);
  std::vector<bool> used(found.size(), false);
  double worstMoon = 0.0, worstPlanets = 0.0;
  for (const std::string& line : FixtureLines("close_approaches_2020-2030_tt.txt")) {
    SCOPED_TRACE(line);
    double tt, separation;
    char first[16], second[16];
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %15s %15s %lf", &tt, first, second, &separation), 4);
    const bool withMoon = std::string(first) == "moon";
    std::size_t match = found.size();
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (used[i] || found[i].WithMoon != withMoon || found[i].Second != PlanetOfKey(second)) continue;
      if (!withMoon && found[i].First != PlanetOfKey(first)) continue;
      if (std::abs(found[i].Instant - tt) < 1.0) match = i;
    }
    // A separation within 0.05° of the 5° limit may fall on either side of it.
    if (match == found.size() && separation > kCloseApproachDegrees - 0.05) continue;
    ASSERT_LT(match, found.size()) << "not found";
    used[match] = true;
    const double minutes = std::abs(found[match].Instant - tt) * kMinutesPerDay;
    EXPECT_LT(minutes, withMoon ? 10.0 : 60.0);
    (withMoon ? worstMoon : worstPlanets) = std::max(withMoon ? worstMoon : worstPlanets, minutes);
    EXPECT_NEAR(found[match].Separation, separation, 0.05);
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (!used[i]) {
      EXPECT_GT(found[i].Separation, kCloseApproachDegrees - 0.05) << PrintedDate(found[i].Instant);
    }
  }
  std::printf("worst: %.2f min (the moon), %.1f min (two planets)\n", worstMoon, worstPlanets);
}

// The rough longitudes the searches find where an event lies by: for Mercury and Venus the full places'
// own, for the others within half the error the searches allow for, across the century.
TEST(RoughPlanetLongitude, WithinHalfItsErrorOfTheFullPlace2000To2100) {
  double worst = 0.0;
  for (double tt = 2451545.0; tt < 2488070.0; tt += 19.7) {
    const FrameOfDate frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
    const EarthState earth = EarthStateAt(tt);
    for (const Planet planet : kPlanets) {
      const double full = ApparentPlanetPlace(planet, tt, frame).Longitude;
      const double rough = RoughPlanetLongitude(planet, tt, frame, earth);
      if (IsInnerPlanet(planet)) ASSERT_EQ(rough, full) << PlanetKey(planet) << " " << tt;
      const double off = std::abs(WrappedDegrees(rough - full));
      ASSERT_LT(off, kRoughPlanetDegrees / 2.0) << PlanetKey(planet) << " " << tt;
      worst = std::max(worst, off);
    }
  }
  std::printf("worst: %.4f°\n", worst);
}

// A span's kept places are the places computed afresh, at its whole days (the start, inside, in the margin)
// and at other instants, an instant within a day asked for before the day itself; the searches sharing them find
// exactly what each finds alone.
TEST(SkyPlacesOfSpan, KeepTheSamePlacesAndTheSearchesFindTheSame) {
  const double from = TerrestrialJulianDateAtJstMidnight({2027, 1, 1}) - 0.0007;
  const double to = TerrestrialJulianDateAtJstMidnight({2027, 5, 1});
  SkyPlacesOfSpan sky(from, to);
  for (const double tt : {from, from + 17.0, from - 8.0, to + 3.0, from + 30.25, from + 30.0, to + 40.0}) {
    SCOPED_TRACE(tt - from);
    const FrameOfDate frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
    for (int pass = 0; pass < 2; ++pass) {  // computed, then kept
      EXPECT_EQ(sky.Sun(tt).Longitude, ApparentSunDirection(tt, frame).Longitude);
      for (const Planet planet : kPlanets) {
        const PlanetPlace kept = sky.Place(planet, tt), fresh = ApparentPlanetPlace(planet, tt, frame);
        EXPECT_EQ(kept.Longitude, fresh.Longitude) << PlanetKey(planet);
        EXPECT_EQ(kept.Latitude, fresh.Latitude) << PlanetKey(planet);
        EXPECT_EQ(kept.Magnitude, fresh.Magnitude) << PlanetKey(planet);
      }
    }
  }
  const std::vector<PlanetPhenomenon> phenomena = PlanetPhenomenaBetween(sky),
                                      alonePhenomena = PlanetPhenomenaBetween(from, to);
  ASSERT_EQ(phenomena.size(), alonePhenomena.size());
  ASSERT_FALSE(phenomena.empty());
  for (std::size_t i = 0; i < phenomena.size(); ++i) {
    EXPECT_EQ(phenomena[i].Instant, alonePhenomena[i].Instant);
    EXPECT_EQ(phenomena[i].Kind, alonePhenomena[i].Kind);
  }
  const std::vector<CloseApproach> approaches = CloseApproachesBetween(sky),
                                   aloneApproaches = CloseApproachesBetween(from, to);
  ASSERT_EQ(approaches.size(), aloneApproaches.size());
  ASSERT_FALSE(approaches.empty());
  for (std::size_t i = 0; i < approaches.size(); ++i) {
    EXPECT_EQ(approaches[i].Instant, aloneApproaches[i].Instant);
    EXPECT_EQ(approaches[i].Separation, aloneApproaches[i].Separation);
  }
}

// The moon hiding a planet seen from Tokyo 2020-2030: each of the reference's (sampled every minute) found,
// begin and end within 2 minutes; none found that the reference lacks.
TEST(LunarOccultations, MatchTheReferenceAtTokyo2020To2030) {
  const Observer tokyo{139.7414, 35.6581, 0.0};
  const double from = TerrestrialJulianDateAtJstMidnight({2020, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({2031, 1, 1});
  const std::vector<LunarOccultation> found = LunarOccultationsBetween(tokyo, from, to);
  const std::vector<std::string> lines = FixtureLines("occultations_tokyo_2020-2030_tt.txt");
  ASSERT_EQ(found.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    double begin, end;
    char planet[16];
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %lf %15s", &begin, &end, planet), 3);
    EXPECT_EQ(found[i].Body, PlanetOfKey(planet));
    EXPECT_NEAR(found[i].Begin, begin, 2.0 / kMinutesPerDay);
    EXPECT_NEAR(found[i].End, end, 2.0 / kMinutesPerDay);
  }
}

// The meteor showers' maxima 2000-2100 within 1 minute (the same published longitudes on both sides), the
// moon's age within 0.01 day and its lit fraction within 0.5 %; at Tokyo, the radiant's rising and setting
// on the night within 1 minute.
TEST(MeteorShowers, MatchTheReference2000To2100) {
  const double from = TerrestrialJulianDateAtJstMidnight({2000, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({2101, 1, 1});
  const std::vector<MeteorShowerPeak> peaks = MeteorShowerPeaksBetween(from, to);
  const std::vector<std::string> lines = FixtureLines("meteor_showers_2000-2100.txt");
  ASSERT_EQ(peaks.size(), lines.size());
  const Observer tokyo{139.7414, 35.6581, 0.0};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    double tt, age, lit, rise, set;
    char key[8], date[16];
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %7s %lf %lf %15s %lf %lf", &tt, key, &age, &lit, date, &rise, &set),
              7);
    EXPECT_EQ(peaks[i].Shower->Key, key);
    EXPECT_NEAR(peaks[i].Instant, tt, 1.0 / kMinutesPerDay);
    EXPECT_NEAR(peaks[i].MoonAge, age, 0.01);
    EXPECT_NEAR(peaks[i].MoonIllumination, lit, 0.5);
    if (i % 10 != 0) continue;  // the radiant's night on every tenth maximum: each shower over the century
    const RadiantNight night = RadiantNightOf(peaks[i], tokyo);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%04d-%02d-%02d", night.Date.Year, night.Date.Month, night.Date.Day);
    EXPECT_EQ(std::string(shown), date);
    EXPECT_NEAR(night.Rise, rise, rise < 0.0 ? 0.0 : 1.0 / 60.0);
    EXPECT_NEAR(night.Set, set, set < 0.0 ? 0.0 : 1.0 / 60.0);
  }
}

// Stars of known position fall in their constellations, including one at the pole of the B1875 table and
// the far south; each abbreviation comes with its Japanese name.
TEST(Constellations, BrightStarsInTheirConstellations) {
  struct Case {
    double ra, dec;  // J2000, degrees
    const char* abbreviation;
    const char* name;
  };
  const Case kCases[] = {
      {37.95, 89.26, "UMi", "こぐま座"},       {101.29, -16.72, "CMa", "おおいぬ座"},
      {279.23, 38.78, "Lyr", "こと座"},        {247.35, -26.43, "Sco", "さそり座"},
      {201.30, -11.16, "Vir", "おとめ座"},     {68.98, 16.51, "Tau", "おうし座"},
      {152.09, 11.97, "Leo", "しし座"},        {88.79, 7.41, "Ori", "オリオン座"},
      {317.20, -88.96, "Oct", "はちぶんぎ座"}, {344.41, -29.62, "PsA", "みなみのうお座"},
      {283.82, -26.30, "Sgr", "いて座"},       {10.90, -17.99, "Cet", "くじら座"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.abbreviation);
    const double ra = c.ra * M_PI / 180.0, dec = c.dec * M_PI / 180.0;
    const double direction[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    const Constellation found = ConstellationOf(direction);
    EXPECT_EQ(found.Abbreviation, c.abbreviation);
    EXPECT_EQ(found.Name, c.name);
  }
}

}  // namespace
}  // namespace nuvelo
