// The municipality table: reading the built-in table (parsing every row and building the search keys,
// once per program), a search over every row for typed texts of each kind (a start that matches many,
// a whole name, a reading, romaji, a ward's name, nothing), and the nearest office to a point in Japan
// and to one far from it (where the first, spherical choice keeps more offices to measure).
#include <benchmark/benchmark.h>

#include "municipalities/municipality_table.h"

namespace {

using namespace nuvelo;

const MunicipalityTable& Table() {
  static const MunicipalityTable table = BuiltInMunicipalityTable();
  return table;
}

void BM_ReadMunicipalityTable(benchmark::State& bench) {
  for (auto _ : bench) {
    const MunicipalityTable table = BuiltInMunicipalityTable();
    benchmark::DoNotOptimize(table.Rows().data());
  }
  bench.counters["rows"] = static_cast<double>(Table().Rows().size());
}
BENCHMARK(BM_ReadMunicipalityTable)->Unit(benchmark::kMillisecond);

void BM_MunicipalitySearch(benchmark::State& bench, const char* query) {
  std::size_t matches = 0;
  for (auto _ : bench) {
    const std::vector<MunicipalityMatch> found = Table().Search(query);
    matches = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  bench.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK_CAPTURE(BM_MunicipalitySearch, start_of_many, "か")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, prefecture, "北海道")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, name, "松本市")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, katakana, "ﾏﾂﾓﾄ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, romaji, "Matsumoto")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, ward, "中央区")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MunicipalitySearch, none, "ほげほげ")->Unit(benchmark::kMicrosecond);

void BM_NearestMunicipality(benchmark::State& bench, double latitude, double longitude) {
  double km = 0.0;
  for (auto _ : bench) {
    const NearestMunicipality nearest = Table().Nearest(latitude, longitude);
    km = nearest.DistanceKm;
    benchmark::DoNotOptimize(nearest.Row);
  }
  bench.counters["km"] = km;
}
BENCHMARK_CAPTURE(BM_NearestMunicipality, tokyo_station, 35.681236, 139.767125)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NearestMunicipality, fuji_summit, 35.360625, 138.727363)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NearestMunicipality, honolulu, 21.3069, -157.8583)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NearestMunicipality, south_pole, -90.0, 0.0)->Unit(benchmark::kMicrosecond);

}  // namespace
