// The month sheets of a year for Tokyo: the sheets themselves (the rows grouped by month and twelve month
// calendars), and their PDF file of twelve A4 pages as nuvelo-cli writes it, with the drawing session the
// program has to start for it (no window, no Qt application of its own). Reports the file's size.
#include <benchmark/benchmark.h>

#include "almanac/inputs.h"
#include "almanac/period_runs.h"
#include "almanac/places.h"
#include "drawing/month_sheets_pdf.h"
#include "output/day_record.h"
#include "output/month_sheets.h"

namespace {

using namespace nuvelo;

RunDescription TokyoRun() { return {"東　京　", StationPlaceTexts(StationTable(), 0, CommandLinePlace{}), 12, false}; }

std::vector<DayResult> YearDays(const RunDescription& description, int year) {
  CalcState state;
  DayResult result;
  RunState run;
  ReadInputs(description.Place, {std::to_string(year), "01", "01"}, state, result, run.DateCodeText);
  std::vector<DayResult> days;
  RunPeriod(RunKind::Year, {year, 1, 1}, state, result, run,
            [&](const DayResult& day, RunState&) { days.push_back(day); });
  return days;
}

void BM_MonthSheetsOfYear(benchmark::State& bench) {
  const RunDescription run = TokyoRun();
  const std::vector<DayResult> days = YearDays(run, 2024);
  for (auto _ : bench) {
    const std::vector<MonthSheet> sheets = MonthSheetsOf(days, run);
    benchmark::DoNotOptimize(sheets.data());
  }
}
BENCHMARK(BM_MonthSheetsOfYear)->Unit(benchmark::kMillisecond);

void BM_MonthSheetsPdfYear(benchmark::State& bench) {
  const RunDescription run = TokyoRun();
  const std::vector<MonthSheet> sheets = MonthSheetsOf(YearDays(run, 2024), run);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const std::string pdf = MonthSheetsPdf(sheets);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  bench.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MonthSheetsPdfYear)->Unit(benchmark::kMillisecond);

}  // namespace
