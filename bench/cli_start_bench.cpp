// How long a day run of nuvelo-cli takes as a process, against what it cannot do without: starting a
// process (/bin/true) and computing the day (the same command in this process). Each iteration runs
// all three one after the other, so that the machine's load weighs on them alike, and reports their
// times in milliseconds and the ratio cli / (true + compute). The program's standard output goes to
// /dev/null; the times are wall-clock. NUVELO_BENCH_CLI names another nuvelo-cli to time (an older
// build, for a before-and-after figure); the computing is always this build's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/cli_run.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); }

// Runs `argv` with its standard output on /dev/null; false when it cannot start or does not exit 0.
bool RunProcess(std::vector<const char*> argv) {
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  const bool started =
      ::posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<const char*> kDayRun = {"--station", "0", "--day", "20240509"};

// Arguments: the run (0 a day, 1 the --version answer, which computes nothing).
void BM_CliProcessAgainstTrue(benchmark::State& bench) {
  const bool version = bench.range(0) == 1;
  const std::vector<const char*> options = version ? std::vector<const char*>{"--version"} : kDayRun;
  const char* const other = std::getenv("NUVELO_BENCH_CLI");
  std::vector<const char*> argv{other != nullptr ? other : NUVELO_CLI_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  const std::vector<std::string_view> arguments(options.begin(), options.end());
  double trueTime = 0, cliTime = 0, computeTime = 0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    if (!RunProcess({"/bin/true"})) bench.SkipWithError("/bin/true failed");
    const auto trueDone = Clock::now();
    if (!RunProcess(argv)) bench.SkipWithError("nuvelo-cli failed");
    const auto cliDone = Clock::now();
    std::ostringstream out, err;
    if (nuvelo::CliMain(arguments, out, err) != 0) bench.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
    const auto computeDone = Clock::now();
    trueTime += Milliseconds(trueDone - start);
    cliTime += Milliseconds(cliDone - trueDone);
    computeTime += Milliseconds(computeDone - cliDone);
  }
  const double n = static_cast<double>(bench.iterations());
  bench.counters["true_ms"] = trueTime / n;
  bench.counters["cli_ms"] = cliTime / n;
  bench.counters["compute_ms"] = computeTime / n;
  bench.counters["cli_over_true_plus_compute"] = cliTime / (trueTime + computeTime);
}
BENCHMARK(BM_CliProcessAgainstTrue)->ArgName("version")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
