// The almanac's list of a year (about 50 phases, 30 named days of the sun and 8 seasonal days) as
// nuvelo-cli --almanac and the month calendar compute it, and the model of one month calendar page
// (31 dates of sunrise, sunset, moon age and lit fraction, and the month's events).
#include <benchmark/benchmark.h>

#include "almanac/almanac_events.h"
#include "almanac/month_calendar.h"
#include "almanac/places.h"

namespace {

using namespace nuvelo;

void BM_AlmanacYear(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  std::size_t events = 0;
  for (auto _ : bench) {
    const std::vector<AlmanacEvent> list = AlmanacYearEvents(year);
    events = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  bench.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_AlmanacYear)->Arg(2024)->Arg(2100)->Unit(benchmark::kMillisecond);

void BM_MonthCalendar(benchmark::State& bench) {
  const PlaceTexts tokyo = StationPlaceTexts(StationTable(), 0, CommandLinePlace{});
  for (auto _ : bench) {
    const MonthCalendar calendar = BuildMonthCalendar(2024, 5, tokyo, 12);
    benchmark::DoNotOptimize(calendar.Days.data());
  }
}
BENCHMARK(BM_MonthCalendar)->Unit(benchmark::kMillisecond);

}  // namespace
