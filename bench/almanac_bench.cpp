// The almanac's list of a year from the precise engine (about 50 phases, 30 named degrees of the sun,
// 16 counted days and 16-22 holidays) as nuvelo-cli --almanac and the month calendar compute it, the
// lunisolar months around a year (27 new moons and 中気), and the model of one month calendar page (31
// dates of sunrise, sunset, moon age and lit fraction, the month's events, holidays, 旧暦, 六曜, 干支), and
// the 暦注 of a year's dates from its computed calendar (the previous year's 夏至, 大雪 and 冬至 searched
// for, the rest reused).
#include <benchmark/benchmark.h>

#include "almanac/almanac_events.h"
#include "almanac/month_calendar.h"
#include "almanac/places.h"
#include "almanac/rekichu_year.h"
#include "calendar/lunisolar.h"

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

void BM_LunarMonths(benchmark::State& bench) {
  for (auto _ : bench) {
    const std::vector<LunarMonth> months = LunarMonthsAround(static_cast<int>(bench.range(0)));
    benchmark::DoNotOptimize(months.data());
  }
}
BENCHMARK(BM_LunarMonths)->Arg(2024)->Arg(2100)->Unit(benchmark::kMillisecond);

void BM_MonthCalendar(benchmark::State& bench) {
  const PlaceTexts tokyo = StationPlaceTexts(StationTable(), 0, CommandLinePlace{});
  for (auto _ : bench) {
    const MonthCalendar calendar = BuildMonthCalendar(2024, 5, tokyo, 12);
    benchmark::DoNotOptimize(calendar.Days.data());
  }
}
BENCHMARK(BM_MonthCalendar)->Unit(benchmark::kMillisecond);

// A page turned within a year whose calendar the pages keep (the month calendar window's 前月 and 翌月):
// only the month's dates.
void BM_MonthCalendarNextPage(benchmark::State& bench) {
  const PlaceTexts tokyo = StationPlaceTexts(StationTable(), 0, CommandLinePlace{});
  MonthCalendarPages pages;
  pages.Page(2024, 4, tokyo, 12);
  int month = 5;
  for (auto _ : bench) {
    const MonthCalendar calendar = pages.Page(2024, month, tokyo, 12);
    benchmark::DoNotOptimize(calendar.Days.data());
    month = month == 5 ? 6 : 5;
  }
}
BENCHMARK(BM_MonthCalendarNextPage)->Unit(benchmark::kMillisecond);

void BM_RekichuYear(benchmark::State& bench) {
  const CalendarYear calendar = ComputeCalendarYear(static_cast<int>(bench.range(0)));
  std::size_t days = 0;
  for (auto _ : bench) {
    const RekichuYear year = ComputeRekichuYear(calendar);
    days = year.Days.size();
    benchmark::DoNotOptimize(year.Days.data());
  }
  bench.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_RekichuYear)->Arg(2024)->Arg(2100)->Unit(benchmark::kMicrosecond);

}  // namespace
