// Eclipses against published circumstances and against PyEphem
// (tests/fixtures/eclipses_2000-2100_pyephem.txt, made by tests/fixtures/make_eclipses.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/eclipse_list.h"
#include "calendar/eclipses.h"
#include "calendar/precise_ephemeris.h"
#include "core/civil_days.h"
#include "core/constants.h"
#include "core/delta_t.h"
#include "core/jst_minute.h"

namespace nuvelo {
namespace {

constexpr double kFirst = 2451544.5;  // 2000-01-01 0h TT
constexpr double kEnd = 2488434.5;    // 2101-01-01 0h TT

// Minutes after 0:00 JST of the eclipse's date (the calendar's ΔT), with a fraction.
double JstMinutes(double tt, const CalendarDate& date) {
  return (tt - TerrestrialJulianDateAtJstMidnight(date)) * kMinutesPerDay;
}

const std::vector<LunarEclipse>& AllLunar() {
  static const std::vector<LunarEclipse> eclipses = LunarEclipsesBetween(kFirst, kEnd);
  return eclipses;
}
const std::vector<SolarEclipse>& AllSolar() {
  static const std::vector<SolarEclipse> eclipses = SolarEclipsesBetween(kFirst, kEnd);
  return eclipses;
}

template <typename Eclipse, typename Greatest>
const Eclipse* Nearest(const std::vector<Eclipse>& eclipses, double tt, Greatest greatest) {
  for (const Eclipse& eclipse : eclipses) {
    if (std::abs(greatest(eclipse) - tt) < 0.5) return &eclipse;
  }
  return nullptr;
}

// The national almanac's published times (JST, to 0.1 minute) of the umbral contacts and greatest
// eclipse of total lunar eclipses, and its umbral magnitude. Within 1 minute: the almanac's own
// ephemeris and ΔT differ from these by seconds, and its times are rounded to 0.1 minute; the
// magnitude within 0.01.
TEST(LunarEclipses, MatchTheNationalAlmanacTimes) {
  struct Case {
    CalendarDate date;                                                // the JST date of greatest eclipse
    double partialBegin, totalBegin, greatest, totalEnd, partialEnd;  // minutes after 0:00 JST of date
    double magnitude;
  };
  // clang-format off
  const Case kCases[] = {
      {{2011, 12, 10}, 21 * 60 + 45.4, 23 * 60 + 5.7, 23 * 60 + 31.8, 23 * 60 + 57.6, 25 * 60 + 17.9, 1.110},
      {{2014, 10, 8}, 18 * 60 + 14.6, 19 * 60 + 24.2, 19 * 60 + 54.6, 20 * 60 + 24.3, 21 * 60 + 34.5, 1.172},
      {{2018, 1, 31}, 20 * 60 + 48.1, 21 * 60 + 51.4, 22 * 60 + 29.8, 23 * 60 + 8.3, 24 * 60 + 11.5, 1.321},
      {{2021, 5, 26}, 18 * 60 + 44.6, 20 * 60 + 9.4, 20 * 60 + 18.7, 20 * 60 + 27.9, 21 * 60 + 52.4, 1.016},
      {{2022, 11, 8}, 18 * 60 + 8.9, 19 * 60 + 16.4, 19 * 60 + 59.1, 20 * 60 + 41.8, 21 * 60 + 49.4, 1.359},
      {{2025, 9, 8}, 1 * 60 + 26.7, 2 * 60 + 30.4, 3 * 60 + 11.7, 3 * 60 + 53.2, 4 * 60 + 56.5, 1.362},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const double midnight = TerrestrialJulianDateAtJstMidnight(c.date);
    const LunarEclipse* eclipse =
        Nearest(AllLunar(), midnight + c.greatest / kMinutesPerDay, [](const LunarEclipse& e) { return e.Greatest(); });
    ASSERT_NE(eclipse, nullptr);
    EXPECT_EQ(eclipse->Type, LunarEclipseType::Total);
    EXPECT_NEAR(JstMinutes(eclipse->Contacts[kPartialBegin], c.date), c.partialBegin, 1.0);
    EXPECT_NEAR(JstMinutes(eclipse->Contacts[kTotalBegin], c.date), c.totalBegin, 1.0);
    EXPECT_NEAR(JstMinutes(eclipse->Greatest(), c.date), c.greatest, 1.0);
    EXPECT_NEAR(JstMinutes(eclipse->Contacts[kTotalEnd], c.date), c.totalEnd, 1.0);
    EXPECT_NEAR(JstMinutes(eclipse->Contacts[kPartialEnd], c.date), c.partialEnd, 1.0);
    EXPECT_NEAR(eclipse->UmbralMagnitude, c.magnitude, 0.01);
  }
}

// Danjon's rule against a canon that uses it: the 2022-11-08 contacts (UT, to the second, turned to
// TT with the calendar's ΔT) within 1 minute, and umbral magnitudes within 0.01. Chauvenet's rule's
// penumbral contacts lie 1.5 minutes outside these, so the rule is what this checks.
TEST(LunarEclipses, DanjonRuleMatchesItsCanon) {
  const std::vector<LunarEclipse> danjon = LunarEclipsesBetween(2459800.5, 2459900.5, ShadowRule::Danjon);
  ASSERT_EQ(danjon.size(), 1u);
  const double day = 2459891.5;  // 2022-11-08 0h UT
  const double deltaT = DeltaTSeconds(2022.85) / 86400.0;
  const double kUt[kLunarContactCount] = {8 * 3600 + 2 * 60 + 17,  9 * 3600 + 9 * 60 + 12,   10 * 3600 + 16 * 60 + 39,
                                          10 * 3600 + 59 * 60 + 8, 11 * 3600 + 41 * 60 + 37, 12 * 3600 + 49 * 60 + 3,
                                          13 * 3600 + 56 * 60 + 8};
  for (int contact = 0; contact < kLunarContactCount; ++contact) {
    SCOPED_TRACE(LunarContactName(contact));
    EXPECT_NEAR((danjon[0].Contacts[contact] - day - deltaT) * kMinutesPerDay, kUt[contact] / 60.0, 1.0);
  }
  EXPECT_NEAR(danjon[0].UmbralMagnitude, 1.3589, 0.01);
}

// Published global circumstances of solar eclipses: the type, and gamma and the magnitude at greatest
// eclipse within 0.01 (the canon's ephemeris differs by a few arcseconds).
TEST(SolarEclipses, MatchPublishedGlobalCircumstances) {
  struct Case {
    CalendarDate date;  // UT date
    SolarEclipseType type;
    double gamma, magnitude;
  };
  // clang-format off
  const Case kCases[] = {
      {{2009, 7, 22}, SolarEclipseType::Total, 0.0698, 1.0799},
      {{2011, 1, 4}, SolarEclipseType::Partial, 1.0627, 0.8576},
      {{2012, 5, 20}, SolarEclipseType::Annular, 0.4828, 0.9439},
      {{2013, 11, 3}, SolarEclipseType::Hybrid, 0.3272, 1.0159},
      {{2018, 8, 11}, SolarEclipseType::Partial, 1.1476, 0.7368},
      {{2023, 4, 20}, SolarEclipseType::Hybrid, -0.3952, 1.0132},
      {{2035, 9, 2}, SolarEclipseType::Total, 0.3727, 1.0320},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const double noon = TerrestrialJulianDateAtJstMidnight(c.date) + 0.875;
    const SolarEclipse* eclipse = Nearest(AllSolar(), noon, [](const SolarEclipse& e) { return e.Greatest; });
    ASSERT_NE(eclipse, nullptr);
    EXPECT_EQ(eclipse->Type, c.type);
    EXPECT_NEAR(eclipse->Gamma, c.gamma, 0.01);
    EXPECT_NEAR(eclipse->Magnitude, c.magnitude, 0.01);
  }
}

// Local circumstances at Japanese places: the national almanac's times (within 1 minute) and
// magnitudes (within 0.002: its three printed decimals), the magnitude (Rs + Rm − d) / 2Rs in the
// central phase too, with the diameter ratio beside it there; and what the place sees.
TEST(SolarEclipses, MatchPublishedLocalCircumstances) {
  struct Case {
    const char* what;
    CalendarDate date;
    EclipsePlace place;
    bool central, total;
    double begin, centralBegin, greatest, centralEnd, end;  // minutes after 0:00 JST, -1 when none
    double magnitude;
    double diameterRatio;  // 0 without a central phase
  };
  // clang-format off
  const Case kCases[] = {
      // The total eclipse of 2009-07-22 seen as partial from Tokyo.
      {"Tokyo 2009", {2009, 7, 22}, {139.7414, 35.6581, 0.0}, false, false, 9 * 60 + 55.2, -1, 11 * 60 + 13.0, -1,
       12 * 60 + 30.0, 0.749, 0.0},
      // The annular eclipse of 2012-05-21 in Tokyo.
      {"Tokyo 2012", {2012, 5, 21}, {139.7414, 35.6581, 0.0}, true, false, 6 * 60 + 19.1, 7 * 60 + 32.1, 7 * 60 + 34.5,
       7 * 60 + 37.0, 9 * 60 + 2.6, 0.969, 0.939},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const double midnight = TerrestrialJulianDateAtJstMidnight(c.date);
    const SolarEclipse* eclipse =
        Nearest(AllSolar(), midnight + c.greatest / kMinutesPerDay, [](const SolarEclipse& e) { return e.Greatest; });
    ASSERT_NE(eclipse, nullptr);
    const LocalSolarEclipse local = SolarEclipseAt(*eclipse, c.place);
    EXPECT_TRUE(local.Seen);
    EXPECT_EQ(local.Central, c.central);
    EXPECT_EQ(local.Total, c.total);
    EXPECT_NEAR(local.Magnitude, c.magnitude, 0.002);
    EXPECT_NEAR(local.DiameterRatio, c.diameterRatio, 0.002);
    const double expected[] = {c.begin, c.centralBegin, c.greatest, c.centralEnd, c.end};
    for (int contact = kSolarBegin; contact <= kSolarEnd; ++contact) {
      SCOPED_TRACE(SolarContactName(contact, c.total));
      const auto found = std::find_if(local.Contacts.begin(), local.Contacts.end(),
                                      [contact](const SolarContactView& v) { return v.Contact == contact; });
      if (expected[contact] < 0.0) {
        EXPECT_EQ(found, local.Contacts.end());
      } else {
        ASSERT_NE(found, local.Contacts.end());
        EXPECT_NEAR(JstMinutes(found->Instant, c.date), expected[contact], 1.0);
        EXPECT_GT(found->SunAltitude, 0.0);
      }
    }
  }
}

// What a place sees: the 2035-09-02 total eclipse across central Honshu is total at Toyama and partial
// at Tokyo and Sapporo; the 2009-01-26 annular eclipse happened at night in Japan (under Tokyo's horizon);
// the 2030-06-01 annular eclipse is annular in Hokkaido; a lunar eclipse that set with the moon at Tokyo.
// The year's list takes each eclipse's type and minute from the fitted positions wherever they settle
// them: over the whole range those are the full searches' own, eclipse for eclipse.
TEST(Eclipses, ListedMinutesAreTheFullSearches) {
  PreciseEphemeris ephemeris;
  const std::vector<LunarEclipseMinute> lunar = LunarEclipseMinutesBetween(ephemeris, kFirst, kEnd);
  ASSERT_EQ(lunar.size(), AllLunar().size());
  for (std::size_t i = 0; i < lunar.size(); ++i) {
    const JstMinute full = JstMinuteOf(AllLunar()[i].Greatest());
    SCOPED_TRACE(AllLunar()[i].Greatest());
    EXPECT_EQ(lunar[i].Type, AllLunar()[i].Type);
    EXPECT_EQ(DaysFromCivil(lunar[i].Greatest.Date), DaysFromCivil(full.Date));
    EXPECT_EQ(lunar[i].Greatest.Minute, full.Minute);
  }
  const std::vector<SolarEclipseMinute> solar = SolarEclipseMinutesBetween(ephemeris, kFirst, kEnd);
  ASSERT_EQ(solar.size(), AllSolar().size());
  for (std::size_t i = 0; i < solar.size(); ++i) {
    const JstMinute full = JstMinuteOf(AllSolar()[i].Greatest);
    SCOPED_TRACE(AllSolar()[i].Greatest);
    EXPECT_EQ(solar[i].Type, AllSolar()[i].Type);
    EXPECT_EQ(DaysFromCivil(solar[i].Greatest.Date), DaysFromCivil(full.Date));
    EXPECT_EQ(solar[i].Greatest.Minute, full.Minute);
  }
}

TEST(Eclipses, WhatAPlaceSees) {
  struct Case {
    const char* what;
    CalendarDate date;
    EclipsePlace place;
    bool seen, central, total;
  };
  // clang-format off
  const Case kCases[] = {
      {"Toyama 2035", {2035, 9, 2}, {137.2114, 36.6953, 10.0}, true, true, true},
      {"Tokyo 2035", {2035, 9, 2}, {139.7414, 35.6581, 0.0}, true, false, false},
      {"Sapporo 2035", {2035, 9, 2}, {141.3469, 43.0642, 0.0}, true, false, false},
      {"Tokyo 2009-01", {2009, 1, 26}, {139.7414, 35.6581, 0.0}, false, false, false},
      {"Sapporo 2030", {2030, 6, 1}, {141.3469, 43.0642, 0.0}, true, true, false},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const double midnight = TerrestrialJulianDateAtJstMidnight(c.date);
    const SolarEclipse* eclipse = nullptr;
    for (const SolarEclipse& e : AllSolar()) {
      if (e.Greatest >= midnight - 0.5 && e.Greatest < midnight + 1.5) eclipse = &e;
    }
    ASSERT_NE(eclipse, nullptr);
    const LocalSolarEclipse local = SolarEclipseAt(*eclipse, c.place);
    EXPECT_EQ(local.Seen, c.seen);
    EXPECT_EQ(local.Central, c.central);
    EXPECT_EQ(local.Total, c.total);
  }
  // 2011-06-16: the total lunar eclipse set in Tokyo before totality ended, at dawn.
  const LunarEclipse* june = Nearest(AllLunar(), TerrestrialJulianDateAtJstMidnight({2011, 6, 16}) + 0.2,
                                     [](const LunarEclipse& e) { return e.Greatest(); });
  ASSERT_NE(june, nullptr);
  const LocalLunarEclipse tokyo = LunarEclipseAt(*june, {139.7414, 35.6581, 0.0});
  EXPECT_TRUE(tokyo.PartialPhaseVisible);
  EXPECT_TRUE(tokyo.TotalPhaseVisible);
  EXPECT_TRUE(tokyo.Seen);
  ASSERT_EQ(tokyo.Contacts.size(), 7u);
  EXPECT_TRUE(tokyo.Contacts[kPenumbralBegin].Visible);
  EXPECT_FALSE(tokyo.Contacts[kLunarGreatest].Visible);
  EXPECT_FALSE(tokyo.Contacts[kPenumbralEnd].Visible);

  // 2019-07-17: a partial lunar eclipse of which Tokyo sees only the penumbral phase, in the morning
  // twilight before the umbra reaches the moon: not seen, as the almanac counts a partial eclipse.
  const LunarEclipse* july = Nearest(AllLunar(), TerrestrialJulianDateAtJstMidnight({2019, 7, 17}) + 0.25,
                                     [](const LunarEclipse& e) { return e.Greatest(); });
  ASSERT_NE(july, nullptr);
  ASSERT_EQ(july->Type, LunarEclipseType::Partial);
  const LocalLunarEclipse dawn = LunarEclipseAt(*july, {139.7414, 35.6581, 0.0});
  EXPECT_TRUE(dawn.PenumbralPhaseVisible);
  EXPECT_FALSE(dawn.PartialPhaseVisible);
  EXPECT_FALSE(dawn.Seen);
}

// --- Against PyEphem, every eclipse of 2000-2100 ---

// A phase shallower than this (magnitude) is grazing: its contacts are held to 2.5 minutes, not 1.
constexpr double kGrazingDepth = 0.05;

struct Reference {
  std::vector<std::vector<double>> lunar, solar, local;  // the numbers of each L, S and X line
  std::vector<std::string> solarTypes;
};

Reference ReadReference() {
  std::ifstream in(std::string(NUVELO_FIXTURE_DIR) + "/eclipses_2000-2100_pyephem.txt");
  Reference reference;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string tag;
    fields >> tag;
    std::vector<double> numbers;
    if (tag == "S") {
      double greatest = 0.0;
      std::string type;
      fields >> greatest >> type;
      reference.solarTypes.push_back(type);
      numbers.push_back(greatest);
    }
    for (double value = 0.0; fields >> value;) numbers.push_back(value);
    (tag == "L" ? reference.lunar : tag == "S" ? reference.solar : reference.local).push_back(numbers);
  }
  return reference;
}

// The places of the X lines, as make_eclipses.py lists them.
// clang-format off
const EclipsePlace kReferencePlaces[] = {
    {139.7414, 35.6581, 0.0},  {141.3469, 43.0642, 0.0},   {127.6792, 26.2125, 0.0},    {137.2114, 36.6953, 0.0},
    {-0.1276, 51.5072, 0.0},   {-74.0060, 40.7128, 10.0},  {151.2093, -33.8688, 0.0},   {-58.3816, -34.6037, 0.0},
    {18.4241, -33.9249, 0.0},  {77.2090, 28.6139, 216.0},  {-149.5585, -17.5516, 0.0},  {-21.9426, 64.1466, 0.0},
    {-99.1332, 19.4326, 2240.0}, {36.8219, -1.2921, 1795.0},
};
// clang-format on

// Every lunar eclipse: the same list, types, contacts within 1 minute (the goal; the two ephemerides
// differ by a few arcseconds, a few seconds of the moon's motion) and magnitudes within 0.01; the
// moon's altitude at Tokyo within 0.03 degree plus what the two contacts' difference moves it (PyEphem's
// ΔT turns the earth up to 40 s differently by 2100: 0.17 degree, so this is checked before 2030).
TEST(Eclipses, EveryLunarEclipseMatchesPyEphem) {
  const Reference reference = ReadReference();
  ASSERT_EQ(reference.lunar.size(), AllLunar().size());
  double worstContact = 0.0, worstGrazing = 0.0, worstMagnitude = 0.0;
  for (std::size_t i = 0; i < reference.lunar.size(); ++i) {
    const std::vector<double>& row = reference.lunar[i];
    const LunarEclipse& eclipse = AllLunar()[i];
    SCOPED_TRACE(testing::Message() << "greatest JD " << std::fixed << row[0]);
    EXPECT_EQ(static_cast<int>(eclipse.Type), static_cast<int>(row[1]));
    worstMagnitude = std::max(
        {worstMagnitude, std::abs(eclipse.UmbralMagnitude - row[2]), std::abs(eclipse.PenumbralMagnitude - row[3])});
    for (int contact = 0; contact < kLunarContactCount; ++contact) {
      const double expected = row[4 + contact];
      EXPECT_EQ(eclipse.Contacts[contact] < 0.0, expected < 0.0) << LunarContactName(contact);
      if (expected < 0.0 || eclipse.Contacts[contact] < 0.0) continue;
      const double difference = std::abs(eclipse.Contacts[contact] - expected) * kMinutesPerDay;
      // How deep the phase the contact bounds goes: a contact of a grazing phase is ill-conditioned
      // (the limbs meet at a small angle), and an arcsecond between the ephemerides moves it by minutes.
      const double depth = contact == kPenumbralBegin || contact == kPenumbralEnd ? row[3]
                           : contact == kTotalBegin || contact == kTotalEnd       ? row[2] - 1.0
                                                                                  : row[2];
      if (contact != kLunarGreatest && depth < kGrazingDepth) {
        worstGrazing = std::max(worstGrazing, difference);
      } else {
        worstContact = std::max(worstContact, difference);
      }
    }
    if (row[0] < 2462502.5) {  // before 2030
      const LocalLunarEclipse tokyo = LunarEclipseAt(eclipse, kReferencePlaces[0]);
      for (const LunarContactView& view : tokyo.Contacts) {
        // The altitude changes by up to 0.26 degree a minute: the contacts' own difference adds that much.
        const double minutes = std::abs(view.Instant - row[4 + view.Contact]) * kMinutesPerDay;
        EXPECT_NEAR(view.MoonAltitude, row[11 + view.Contact], 0.03 + 0.26 * minutes) << LunarContactName(view.Contact);
      }
    }
  }
  std::printf("lunar eclipses %zu: worst contact %.3f min (grazing phases %.3f min), worst magnitude %.5f\n",
              AllLunar().size(), worstContact, worstGrazing, worstMagnitude);
  EXPECT_LT(worstContact, 1.0);
  EXPECT_LT(worstGrazing, 2.5);
  EXPECT_LT(worstMagnitude, 0.01);
}

// The length of the central phase a place sees, minutes (0 without one).
double CentralMinutes(const LocalSolarEclipse& local) {
  double begin = -1.0, end = -1.0;
  for (const SolarContactView& view : local.Contacts) {
    if (view.Contact == kCentralBegin) begin = view.Instant;
    if (view.Contact == kCentralEnd) end = view.Instant;
  }
  return begin < 0.0 ? 0.0 : (end - begin) * kMinutesPerDay;
}

// Every solar eclipse: types, greatest eclipse within 1 minute, gamma and magnitude within 0.01; and
// at 14 places over the world, wherever the eclipse happens, the local contacts within 1 minute and
// the magnitude (the diameter ratio in a central phase, as the reference gives it) and obscuration
// within 0.01, with PyEphem's ΔT for the earth's rotation. Grazing
// eclipses (local magnitude under 0.05) have their first and last contacts held to 2.5 minutes.
// The local rows checked: every row at 東京 (place 0), every row with a central phase or a magnitude
// above 0.9 (near a central path's edge, where the two may disagree on the central contacts), every
// grazing row, and one in three of the other rows (partial phases far from any edge, where a row
// checks what its neighbours do).
TEST(Eclipses, EverySolarEclipseMatchesPyEphem) {
  const Reference reference = ReadReference();
  ASSERT_EQ(reference.solar.size(), AllSolar().size());
  double worstGreatest = 0.0, worstGlobal = 0.0;
  for (std::size_t i = 0; i < reference.solar.size(); ++i) {
    const std::vector<double>& row = reference.solar[i];
    const SolarEclipse& eclipse = AllSolar()[i];
    SCOPED_TRACE(testing::Message() << "greatest JD " << std::fixed << row[0]);
    const char* kTypes = "PATH";
    EXPECT_EQ(std::string(1, kTypes[static_cast<int>(eclipse.Type)]), reference.solarTypes[i]);
    worstGreatest = std::max(worstGreatest, std::abs(eclipse.Greatest - row[0]) * kMinutesPerDay);
    worstGlobal = std::max({worstGlobal, std::abs(eclipse.Gamma - row[1]), std::abs(eclipse.Magnitude - row[2])});
  }
  double worstContact = 0.0, worstGrazing = 0.0, worstMagnitude = 0.0;
  std::size_t ordinaryRows = 0;
  for (const std::vector<double>& row : reference.local) {
    const bool edge = row[1] == 0.0 || row[5 + kCentralBegin] >= 0.0 || row[3] < kGrazingDepth || row[3] > 0.9;
    if (!edge && ordinaryRows++ % 3 != 0) continue;
    SCOPED_TRACE(testing::Message() << "greatest JD " << std::fixed << row[0] << " place " << row[1]);
    const SolarEclipse* eclipse = Nearest(AllSolar(), row[0], [](const SolarEclipse& e) { return e.Greatest; });
    ASSERT_NE(eclipse, nullptr);
    const LocalSolarEclipse local = SolarEclipseAt(*eclipse, kReferencePlaces[static_cast<int>(row[1])], row[2]);
    const bool grazing = row[3] < kGrazingDepth;
    // Both must see it, unless it barely touches the place (a local magnitude under 0.001).
    if (row[3] > 0.001) {
      EXPECT_TRUE(local.Occurs);
    }
    if (!local.Occurs) continue;
    // The reference's magnitude is the diameter ratio in a central phase.
    const double magnitude = local.Central ? local.DiameterRatio : local.Magnitude;
    worstMagnitude = std::max({worstMagnitude, std::abs(magnitude - row[3]), std::abs(local.Obscuration - row[4])});
    for (int contact = kSolarBegin; contact <= kSolarEnd; ++contact) {
      const double expected = row[5 + contact];
      const auto found = std::find_if(local.Contacts.begin(), local.Contacts.end(),
                                      [contact](const SolarContactView& v) { return v.Contact == contact; });
      if ((found != local.Contacts.end()) != (expected >= 0.0)) {
        // Only at the edge of the central path: the central phase one of the two finds is under a
        // minute long.
        const double centralMinutes =
            expected >= 0.0 ? (row[5 + kCentralEnd] - row[5 + kCentralBegin]) * kMinutesPerDay : CentralMinutes(local);
        EXPECT_LT(centralMinutes, 1.0) << SolarContactName(contact, local.Total);
        continue;
      }
      if (found == local.Contacts.end()) continue;
      const double difference = std::abs(found->Instant - expected) * kMinutesPerDay;
      (grazing && contact != kSolarGreatest ? worstGrazing : worstContact) =
          std::max(grazing && contact != kSolarGreatest ? worstGrazing : worstContact, difference);
    }
  }
  std::printf(
      "solar eclipses %zu: worst greatest %.3f min, worst gamma/magnitude %.5f; %zu local: worst contact %.3f "
      "min (grazing %.3f min), worst magnitude/obscuration %.5f\n",
      AllSolar().size(), worstGreatest, worstGlobal, reference.local.size(), worstContact, worstGrazing,
      worstMagnitude);
  EXPECT_LT(worstGrazing, 2.5);
  EXPECT_LT(worstGreatest, 1.0);
  EXPECT_LT(worstGlobal, 0.01);
  EXPECT_LT(worstContact, 1.0);
  EXPECT_LT(worstMagnitude, 0.01);
}

// The hours of a date the altitude chart marks: the eclipse's first to last contact at the place (a
// lunar eclipse's umbral phase, a penumbral one's penumbral phase), cut to the date; within a minute of
// the contacts that nuvelo-cli --eclipses lists for 東京.
TEST(EclipseHoursOn, SpansOfTheChart) {
  const PlaceTexts tokyo{"139.741464", "35.657694", "0"};
  struct Case {
    CalendarDate date;
    std::vector<HourSpan> expected;  // hours JST
  };
  const Case kCases[] = {
      {{2012, 5, 21}, {{6 + 19 / 60.0, 9 + 3 / 60.0}}},  // annular: 食の始め 06:19, 食の終わり 09:03
      {{2025, 9, 8}, {{1 + 27 / 60.0, 4 + 57 / 60.0}}},  // total lunar: 部分食の始め 01:27, 部分食の終わり 04:57
      {{2012, 11, 28}, {{21 + 13 / 60.0, 24}}},          // penumbral, into the next date
      {{2012, 11, 29}, {{0, 1 + 53 / 60.0}}},           {{2024, 5, 1}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
    const std::vector<HourSpan> hours = EclipseHoursOn(c.date, tokyo);
    ASSERT_EQ(hours.size(), c.expected.size());
    for (std::size_t i = 0; i < hours.size(); ++i) {
      // Within a minute: the listed contacts are rounded to the minute.
      EXPECT_NEAR(hours[i].Begin, c.expected[i].Begin, 1.0 / 60.0);
      EXPECT_NEAR(hours[i].End, c.expected[i].End, 1.0 / 60.0);
    }
  }
}

}  // namespace
}  // namespace nuvelo
