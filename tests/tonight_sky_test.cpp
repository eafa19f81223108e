// The sky of a night at a place for the day's details and the altitude chart: the bright planets' altitude
// curves against the planets' own events, the night's occultations, showers and phenomena, and their lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "almanac/planet_sky.h"
#include "almanac/tonight_sky.h"
#include "core/jst_minute.h"
#include "core/observer_geometry.h"
#include "output/planets_text.h"

namespace nuvelo {
namespace {

const Observer kTokyo{139.7414, 35.6581, 0.0};

// Each bright planet's curve, sampled at its own transit and rising, gives the transit's altitude and the
// horizon at which the rising is put (refraction and dip, geometric below 0°), within 0.01°: the same
// place, date, hour and horizon as the planets' table. A high place moves the horizon down by its dip.
TEST(PlanetAltitudes, MeetTheTablesTransitsAndRisings) {
  struct Case {
    Observer place;
    CalendarDate date;
  };
  const Case kCases[] = {
      {kTokyo, {2027, 3, 15}},
      {{141.3469, 43.0642, 0.0}, {2024, 12, 24}},
      {{138.7274, 35.3606, 3776.0}, {2030, 8, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.place.Elevation);
    const double horizon = -(RefractionDeg() + HorizonDipDeg(c.place.Elevation));
    const std::vector<PlanetOfDay> days = ComputePlanetsOfDay(c.place, c.date);
    std::vector<double> hours;
    for (const PlanetOfDay& day : days) {
      hours.push_back(day.Transit);
      hours.push_back(day.Rise);
    }
    const std::vector<PlanetAltitudes> curves = BrightPlanetAltitudes(c.place, c.date, hours);
    ASSERT_EQ(curves.size(), std::size(kBrightPlanets));
    for (const PlanetAltitudes& curve : curves) {
      SCOPED_TRACE(std::string(PlanetName(curve.Body)));
      const PlanetOfDay& day = days[static_cast<std::size_t>(curve.Body)];
      ASSERT_EQ(curve.Altitudes.size(), hours.size());
      const std::size_t at = 2 * static_cast<std::size_t>(curve.Body);
      if (day.Transit >= 0.0 && *day.TransitAltitude > 0.0) {
        EXPECT_NEAR(curve.Altitudes[at], *day.TransitAltitude, 0.01);
      }
      if (day.Rise >= 0.0) {
        EXPECT_NEAR(curve.Altitudes[at + 1], horizon, 0.01);
      }
    }
  }
}

// The night runs from 12:00 JST of the date to 12:00 of the next: the Venus occultation of 2021-11-08
// (13:47 to 14:40 JST at Tokyo, in the daytime sky) and the Perseids' maximum of 2027-08-13 17:20 belong to
// the night of their own date and not to the night before. The date's phenomena and close approaches come
// with them; a shower's maximum is not listed twice.
TEST(TonightSky, HoldsTheNightsOccultationsShowersAndPhenomena) {
  const TonightSky venus = ComputeTonightSky(kTokyo, {2021, 11, 8});
  ASSERT_EQ(venus.Occultations.size(), 1u);
  EXPECT_EQ(venus.Occultations[0].Body, Planet::Venus);
  EXPECT_TRUE(ComputeTonightSky(kTokyo, {2021, 11, 7}).Occultations.empty());
  EXPECT_EQ(venus.Planets.size(), std::size(kPlanets));

  const TonightSky perseids = ComputeTonightSky(kTokyo, {2027, 8, 13});
  ASSERT_EQ(perseids.Showers.size(), 1u);
  EXPECT_EQ(perseids.Showers[0].Peak.Shower->Key, "PER");
  EXPECT_EQ(DaysFromCivil(perseids.Showers[0].Radiant.Date), DaysFromCivil({2027, 8, 13}));
  EXPECT_TRUE(std::none_of(perseids.Events.begin(), perseids.Events.end(),
                           [](const AlmanacEvent& e) { return e.Kind == AlmanacEventKind::Meteor; }));
  EXPECT_TRUE(ComputeTonightSky(kTokyo, {2027, 8, 12}).Showers.empty());

  // 2027-08-11: Mercury near Venus at 15:30 and at superior conjunction at 20:02, as the almanac lists them.
  const std::vector<std::string> lines = NightSightsLines(ComputeTonightSky(kTokyo, {2027, 8, 11}), {2027, 8, 11});
  for (const std::string wanted : {"15:30 水星と金星が接近 金星が南 0.5°", "20:02 水星 外合"}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(wanted); }))
        << wanted << " in " << testing::PrintToString(lines);
  }
}

// The lines of a night's occultation and shower: the times to the minute, "翌" past midnight, the radiant
// up all night or never.
TEST(TonightSky, NightSightsLines) {
  const CalendarDate date{2027, 8, 13};
  const double midnight = TerrestrialJulianDateAtJstMidnight(date);
  const MeteorShower& perseids = *std::find_if(MeteorShowers().begin(), MeteorShowers().end(),
                                               [](const MeteorShower& s) { return s.Key == "PER"; });
  TonightSky sky;
  sky.Occultations.push_back(
      {Planet::Saturn, midnight + (23.0 + 50.0 / 60.0) / 24.0, midnight + (24.0 + 41.4 / 60.0) / 24.0, 35.4});
  const MeteorShowerPeak peak{&perseids, midnight + (17.0 + 20.2 / 60.0) / 24.0, 10.94, 87.2};
  sky.Showers.push_back({peak, {date, 20.85, 38.03, false}});
  sky.Showers.push_back({peak, {date, -1.0, -1.0, true}});
  sky.Showers.push_back({peak, {date, -1.0, -1.0, false}});
  sky.Showers.push_back({peak, {date, -1.0, 27.5, false}});
  const std::vector<std::string> expected = {
      "月が土星を隠す 23:50〜翌0:41（月の高度 35°）",
      "ペルセウス座流星群 極大 8/13 17:20　月齢 10.9　輝面 87%　放射点の出 20:51、入り 翌14:02",
      "ペルセウス座流星群 極大 8/13 17:20　月齢 10.9　輝面 87%　放射点は一晩中地平線上",
      "ペルセウス座流星群 極大 8/13 17:20　月齢 10.9　輝面 87%　放射点は昇らない",
      "ペルセウス座流星群 極大 8/13 17:20　月齢 10.9　輝面 87%　放射点の入り 翌3:30",
  };
  EXPECT_EQ(NightSightsLines(sky, date), expected);
}

}  // namespace
}  // namespace nuvelo
