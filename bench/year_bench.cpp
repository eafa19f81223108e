// A whole year of ComputeDay for Tokyo, as a year run computes it, a year of the day's details beside
// it, and a whole year through the command line's path (inputs, run, records, Shift-JIS file bytes).
// Reports days per second, the heap allocations per computed day, and whether the memory held grows
// from one run to the next.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <vector>

#include "almanac/day_details.h"
#include "almanac/day_pipeline.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "core/angles.h"
#include "core/calc_state.h"
#include "core/day_result.h"
#include "core/observer_geometry.h"
#include "core/time_base.h"
#include "tokyo_year.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_liveBlocks{0};
}  // namespace

// Counts every allocation of the process; the matching deletes release with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  g_liveBlocks.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) g_liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace nuvelo;

void BM_TokyoYear(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  CalcState state = TokyoState();
  DayResult result;
  ComputeDay(state, result, "20000101", 12);  // sizes the result's texts once

  long days = 0;
  const long allocationsBefore = g_allocations.load();
  for (auto _ : bench) {
    ForEachDateOfYear(year, [&](int, int, const char* dateCodeText) {
      ComputeDay(state, result, dateCodeText, 12);
      ++days;
    });
    benchmark::DoNotOptimize(result);
  }
  const long allocations = g_allocations.load() - allocationsBefore;
  bench.counters["days_per_second"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
  bench.counters["allocations_per_day"] = static_cast<double>(allocations) / static_cast<double>(days);
}
BENCHMARK(BM_TokyoYear)->Arg(2000)->Arg(2024)->Arg(2100)->Unit(benchmark::kMillisecond);

// A year of the day's details for Tokyo (twilights, golden and blue hour, day length and its change,
// dark hours, the moon's lit fraction), beside the designed days of the same year computed beforehand
// (they give the moon's transit): the cost of the details alone, to be set against BM_TokyoYear.
void BM_TokyoYearDetails(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  CalcState state = TokyoState();
  std::vector<DayResult> days;
  ForEachDateOfYear(year, [&](int, int, const char* dateCodeText) {
    days.emplace_back();
    ComputeDay(state, days.back(), dateCodeText, 12);
  });

  long computed = 0;
  double darkHours = 0.0;
  for (auto _ : bench) {
    std::size_t index = 0;
    ForEachDateOfYear(year, [&](int month, int day, const char*) {
      state.DateCode = MakeDateCode(year, month, day);
      state.DayCount = ComputeDayCount(state.DateCode);
      const DayDetails details = ComputeDayDetails(state, days[index++], 12);
      darkHours += details.DarkHoursTotal;
      ++computed;
    });
    benchmark::DoNotOptimize(darkHours);
  }
  bench.counters["days_per_second"] = benchmark::Counter(static_cast<double>(computed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TokyoYearDetails)->Arg(2000)->Arg(2100)->Unit(benchmark::kMillisecond);

// A year run with the day's details as nuvelo-cli computes it for JSON: each date's designed day, then
// its details on a copy of the state the run goes on from (with the positions the day has just
// memoised), to be set against BM_TokyoYear of the same year.
void BM_TokyoYearWithDetails(benchmark::State& bench) {
  const int year = static_cast<int>(bench.range(0));
  CalcState state = TokyoState();
  DayResult result;
  double darkHours = 0.0;
  for (auto _ : bench) {
    ForEachDateOfYear(year, [&](int, int, const char* dateCodeText) {
      ComputeDay(state, result, dateCodeText, 12);
      CalcState copy = state;
      darkHours += ComputeDayDetails(copy, result, 12).DarkHoursTotal;
    });
    benchmark::DoNotOptimize(darkHours);
  }
}
BENCHMARK(BM_TokyoYearWithDetails)->Arg(2000)->Arg(2100)->Unit(benchmark::kMillisecond);

// The floor the day pipeline is measured against: 1.1 M periodic terms, about as many as a year of the
// pipeline evaluated before positions were memoised, each an exact reduction of its argument to one turn
// and a sine, with arguments as large as the moon's at the end of the century. A year of ComputeDay
// (BM_TokyoYear) divided by this loop says how close the pipeline is to the cost of its series alone.
void BM_FloorLoop(benchmark::State& bench) {
  constexpr long kTerms = 1'100'000;
  // Rates and phases like the series' (degrees per Julian year, degrees).
  constexpr double kRates[] = {4812.67881, 4771.9886, 8905.3422, 9543.9773, 359.9905, 13677.331, 719.981, 360.00769};
  constexpr double kPhases[] = {218.3161, 134.961, 235.7, 269.926, 177.525, 10.66, 355.05, 280.4603};
  for (auto _ : bench) {
    double sum = 0.0;
    double T = static_cast<double>(bench.range(0) - 2000);
    for (long i = 0; i < kTerms; ++i) {
      const std::size_t row = static_cast<std::size_t>(i) % std::size(kRates);
      sum += std::sin(NormalizedRadians(kRates[row] * T + kPhases[row]));
      T += 1.0 / (365.25 * 3000.0);
    }
    benchmark::DoNotOptimize(sum);
  }
  bench.counters["terms"] = static_cast<double>(kTerms);
}
BENCHMARK(BM_FloorLoop)->Arg(2000)->Arg(2100)->Unit(benchmark::kMillisecond);

// The command line's year: place texts, inputs, 365 or 366 dates with their records, then the file's
// Shift-JIS bytes. The blocks still allocated after each run must not grow with the number of runs.
void BM_CliYear(benchmark::State& bench) {
  CliOptions options;
  options.Kind = RunKind::Year;
  options.Year = static_cast<int>(bench.range(0));
  CalcState state;
  DayResult result;
  RunState run;

  long runs = 0;
  long liveAfterFirstRun = -1;
  std::size_t bytes = 0;
  for (auto _ : bench) {
    RunForCli(options, state, result, run);
    bytes = CliOutputBytes(run, TextEncoding::ShiftJis).size();
    if (++runs == 1) liveAfterFirstRun = g_liveBlocks.load();
  }
  bench.counters["live_block_growth"] = static_cast<double>(g_liveBlocks.load() - liveAfterFirstRun);
  bench.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CliYear)->Arg(2024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
