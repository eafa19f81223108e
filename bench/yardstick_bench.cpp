// The precise engine beside the peer library's script in bench/yardstick (run with node), on the same
// work: every lunar eclipse, every solar eclipse on the whole earth and every one seen from 東京 with its
// local circumstances, 2000-2100; and the four principal phases and the 24 solar terms of 2000-2100.
// The script's cases report the time it measures inside node (its start-up excluded) as manual time;
// they are skipped with a message where node or the installed package is missing
// (`npm install` in bench/yardstick).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "almanac/eclipse_list.h"
#include "almanac/places.h"
#include "calendar/precise_events.h"
#include "core/jst_minute.h"

namespace {

using namespace nuvelo;

// 2000-01-01 0:00 JST and 2101-01-01 0:00 JST as Julian dates in TT, near enough for a span of work.
constexpr double kCenturyFrom = 2451544.125;
constexpr double kCenturyTo = 2488434.125;

void BM_EclipsesAtTokyoCentury(benchmark::State& bench) {
  const EclipsePlace tokyo = EclipsePlaceOf(StationPlaceTexts(StationTable(), 0, CommandLinePlace{}));
  std::size_t count = 0;
  for (auto _ : bench) {
    const std::vector<EclipseAtPlace> eclipses = EclipsesAtPlace(2000, 2100, tokyo);
    count = eclipses.size();
    benchmark::DoNotOptimize(eclipses.data());
  }
  bench.counters["eclipses"] = static_cast<double>(count);
}
BENCHMARK(BM_EclipsesAtTokyoCentury)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PhasesAndTermsCentury(benchmark::State& bench) {
  std::size_t count = 0;
  for (auto _ : bench) {
    const std::vector<PhaseInstant> phases = PhasesBetween(kCenturyFrom, kCenturyTo);
    const std::vector<SunCrossing> terms = SunCrossingsBetween(kCenturyFrom, kCenturyTo, kSolarTermDegrees);
    count = phases.size() + terms.size();
    benchmark::DoNotOptimize(phases.data());
    benchmark::DoNotOptimize(terms.data());
  }
  bench.counters["events"] = static_cast<double>(count);
}
BENCHMARK(BM_PhasesAndTermsCentury)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs the script once for `part` and reports its own measured time.
void BM_Yardstick(benchmark::State& bench, const char* part) {
  const std::filesystem::path folder = NUVELO_YARDSTICK_DIR;
  if (!std::filesystem::exists(folder / "node_modules" / "astronomy-engine") ||
      std::system("node --version >/dev/null 2>&1") != 0) {
    bench.SkipWithError("node or astronomy-engine missing: run npm install in bench/yardstick");
    return;
  }
  const std::string command = "cd '" + folder.string() + "' && node yardstick.js " + part + " 1";
  for (auto _ : bench) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 256> buffer{};
      while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
      pclose(pipe);
    }
    const std::size_t at = output.find("\"milliseconds\":");
    const std::size_t events = output.find("\"events\":");
    if (at == std::string::npos || events == std::string::npos) {
      bench.SkipWithError(("the script printed no time: " + output).c_str());
      return;
    }
    bench.SetIterationTime(std::stod(output.substr(at + 15)) / 1000.0);
    bench.counters["events"] = std::stod(output.substr(events + 9));
  }
}
BENCHMARK_CAPTURE(BM_Yardstick, eclipses, "eclipses")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Yardstick, phases_and_terms, "almanac")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
