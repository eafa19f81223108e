// The planets: a year's phenomena of the seven planets (daily samples and the searches that close in on
// each 合, 衝, greatest elongation, 留 and 最大光度), a year's close approaches (the moon every six hours
// against five planets, ten pairs of planets daily), a year's meteor-shower maxima, the sky's lines of a
// year and of a month, and one date's seven planets at a place (rise, set, transit, the night's observing
// hours).
#include <benchmark/benchmark.h>

#include "almanac/planet_sky.h"
#include "almanac/sky_events.h"
#include "calendar/close_approaches.h"
#include "calendar/meteor_showers.h"
#include "calendar/planet_phenomena.h"
#include "core/jst_minute.h"

namespace {

using namespace nuvelo;

void BM_PlanetPhenomenaYear(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  const double from = TerrestrialJulianDateAtJstMidnight({year, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({year + 1, 1, 1});
  std::size_t found = 0;
  for (auto _ : bench) {
    const std::vector<PlanetPhenomenon> phenomena = PlanetPhenomenaBetween(from, to);
    found = phenomena.size();
    benchmark::DoNotOptimize(phenomena.data());
  }
  bench.counters["phenomena"] = static_cast<double>(found);
}
BENCHMARK(BM_PlanetPhenomenaYear)->Arg(2027)->Unit(benchmark::kMillisecond);

void BM_CloseApproachesYear(benchmark::State& bench) {
  const double from = TerrestrialJulianDateAtJstMidnight({2027, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({2028, 1, 1});
  for (auto _ : bench) {
    const std::vector<CloseApproach> approaches = CloseApproachesBetween(from, to);
    benchmark::DoNotOptimize(approaches.data());
  }
}
BENCHMARK(BM_CloseApproachesYear)->Unit(benchmark::kMillisecond);

void BM_MeteorShowersYear(benchmark::State& bench) {
  const double from = TerrestrialJulianDateAtJstMidnight({2027, 1, 1});
  const double to = TerrestrialJulianDateAtJstMidnight({2028, 1, 1});
  for (auto _ : bench) {
    const std::vector<MeteorShowerPeak> peaks = MeteorShowerPeaksBetween(from, to);
    benchmark::DoNotOptimize(peaks.data());
  }
}
BENCHMARK(BM_MeteorShowersYear)->Unit(benchmark::kMillisecond);

// The sky's lines of a year (as the almanac list of nuvelo-cli asks) or of a month (as a month calendar
// page asks): the phenomena, close approaches and meteor showers of the span together.
void BM_SkyEventsOfDates(benchmark::State& bench) {
  const bool year = bench.range(0) == 0;
  const CalendarDate first{2027, year ? 1 : 3, 1}, last{2027, year ? 12 : 3, 31};
  std::size_t lines = 0;
  for (auto _ : bench) {
    const std::vector<AlmanacEvent> events = SkyEventsOfDates(first, last);
    lines = events.size();
    benchmark::DoNotOptimize(events.data());
  }
  bench.counters["lines"] = static_cast<double>(lines);
  bench.SetLabel(year ? "year 2027" : "2027-03");
}
BENCHMARK(BM_SkyEventsOfDates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlanetsOfDay(benchmark::State& bench) {
  for (auto _ : bench) {
    const std::vector<PlanetOfDay> days = ComputePlanetsOfDay({139.7414, 35.6581, 0.0}, {2027, 3, 15});
    benchmark::DoNotOptimize(days.data());
  }
}
BENCHMARK(BM_PlanetsOfDay)->Unit(benchmark::kMillisecond);

}  // namespace
