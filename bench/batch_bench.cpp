// Batches of year files: places × years through `nuvelo-cli --batch` in this process with 1 and 2
// worker threads, and the same files made by one nuvelo-cli process per place-year. Each run writes
// into a fresh folder under the system's temporary folder (each file flushed to disk, as every export
// is), removed afterwards outside the timing. Reports files per second; the times are wall-clock.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/places.h"
#include "cli/cli_batch.h"
#include "cli/cli_run.h"

extern char** environ;

namespace {

using namespace nuvelo;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvelo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

constexpr int kFirstYear = 2020;

// Arguments: places (stations 0 to places - 1), years (from 2020), worker threads.
void BM_Batch(benchmark::State& bench) {
  const int places = static_cast<int>(bench.range(0));
  const int years = static_cast<int>(bench.range(1));
  const std::string stations = "0-" + std::to_string(places - 1);
  const std::string yearRange = std::to_string(kFirstYear) + "-" + std::to_string(kFirstYear + years - 1);
  const std::string jobs = std::to_string(bench.range(2));
  long files = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    auto folder = std::make_unique<ScratchFolder>();
    const std::string out = (folder->Path() / "out").string();
    const std::vector<std::string_view> arguments{"--batch",   "--stations", stations, "--years", yearRange,
                                                  "--out-dir", out,          "-j",     jobs};
    std::ostringstream output, errors;
    bench.ResumeTiming();
    if (CliMain(arguments, output, errors) != 0) bench.SkipWithError(errors.str().c_str());
    bench.PauseTiming();
    folder.reset();
    bench.ResumeTiming();
    files += places * years;
  }
  bench.counters["files_per_second"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Batch)
    ->ArgNames({"places", "years", "workers"})
    ->Args({51, 10, 1})
    ->Args({51, 10, 2})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The same files, each by a nuvelo-cli process of its own (`--station N --year Y -o FILE`), one after
// the other, named as the batch names them.
void BM_ProcessPerPlaceYear(benchmark::State& bench) {
  const int places = static_cast<int>(bench.range(0));
  const int years = static_cast<int>(bench.range(1));
  CliOptions names;
  for (int station = 0; station < places; ++station) names.Stations.push_back(station);
  names.FirstYear = kFirstYear;
  names.LastYear = kFirstYear + years - 1;
  const std::vector<BatchItem> items = BatchItems(names);
  long files = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    auto folder = std::make_unique<ScratchFolder>();
    bench.ResumeTiming();
    for (const BatchItem& item : items) {
      const std::string station = std::to_string(item.Station);
      const std::string year = std::to_string(item.Year);
      const std::string file = (folder->Path() / item.FileName).string();
      std::vector<char*> argv{const_cast<char*>(NUVELO_CLI_PATH), const_cast<char*>("--station"),
                              const_cast<char*>(station.c_str()), const_cast<char*>("--year"),
                              const_cast<char*>(year.c_str()),    const_cast<char*>("-o"),
                              const_cast<char*>(file.c_str()),    nullptr};
      pid_t child = 0;
      int status = 0;
      if (::posix_spawn(&child, NUVELO_CLI_PATH, nullptr, nullptr, argv.data(), environ) != 0 ||
          ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        bench.SkipWithError("nuvelo-cli failed");
        break;
      }
    }
    bench.PauseTiming();
    folder.reset();
    bench.ResumeTiming();
    files += static_cast<long>(items.size());
  }
  bench.counters["files_per_second"] = benchmark::Counter(static_cast<double>(files), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProcessPerPlaceYear)
    ->ArgNames({"places", "years"})
    ->Args({51, 10})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
