// A whole year of ComputeDay for Tokyo, as a year run computes it. Reports days per second and the
// heap allocations made per computed day (after the first date has sized the result's texts).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/calc_state.h"
#include "core/day_pipeline.h"
#include "core/day_result.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of the process; the matching deletes release with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace nuvelo;

void BM_TokyoYear(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  CalcState state;
  const TokyoDatumPlace place = ToTokyoDatum(139.741464, 35.657694);
  state.Observer = {place.Longitude, place.Latitude, 0.0};
  DayResult result;
  char dateCodeText[32];
  ComputeDay(state, result, "20000101", 12);  // sizes the result's texts once

  long days = 0;
  const long allocationsBefore = g_allocations.load();
  for (auto _ : bench) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        std::snprintf(dateCodeText, sizeof dateCodeText, "%04d%02d%02d", year, month, day);
        ComputeDay(state, result, dateCodeText, 12);
        ++days;
      }
    }
    benchmark::DoNotOptimize(result);
  }
  const long allocations = g_allocations.load() - allocationsBefore;
  bench.counters["days_per_second"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
  bench.counters["allocations_per_day"] = static_cast<double>(allocations) / static_cast<double>(days);
}
BENCHMARK(BM_TokyoYear)->Arg(2000)->Arg(2100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
