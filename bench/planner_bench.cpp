// The photographer's planner: a year's passages of the sun and of the moon over 富士山 seen from 東京
// (the azimuth sampled every half hour, each crossing narrowed), and the line of sight alone.
#include <benchmark/benchmark.h>

#include "planner/alignments.h"

namespace {

using namespace nuvelo;

// The built-in 東京 (its place fields' world geodetic figures), the eye at sea level.
const GroundPoint kTokyo{35.657694, 139.741464, 0.0};

void BM_AlignmentsYear(benchmark::State& bench) {
  const SkyBody body = bench.range(0) == 0 ? SkyBody::Sun : SkyBody::Moon;
  const Target fuji = *BuiltInTargetNamed("富士山");
  std::size_t found = 0;
  for (auto _ : bench) {
    const AlignmentPlan plan = PlanAlignments(kTokyo, fuji, body, {2027, 1, 1}, {2027, 12, 31});
    found = plan.Alignments.size();
    benchmark::DoNotOptimize(plan.Alignments.data());
  }
  bench.SetLabel(body == SkyBody::Sun ? "sun" : "moon");
  bench.counters["passages"] = static_cast<double>(found);
}
BENCHMARK(BM_AlignmentsYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SightLine(benchmark::State& bench) {
  const Target fuji = *BuiltInTargetNamed("富士山");
  for (auto _ : bench) benchmark::DoNotOptimize(SightLineTo(kTokyo, fuji));
}
BENCHMARK(BM_SightLine);

}  // namespace
