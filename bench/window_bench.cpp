// The window's side of a run, offscreen: a year run through the menu handler including the grid
// update and the repaint of the window, scrolling the grid through the 3,660 rows of ten year runs,
// and the start-up of a window with many saved places.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include "almanac/day_pipeline.h"
#include "core/day_result.h"
#include "tokyo_year.h"
#include "window/fonts.h"
#include "window/sun_moon.h"

namespace {

nuvelo::WindowServices Silent() {
  nuvelo::WindowServices services;
  services.ShowError = [](QWidget*, const QString& caption, const QString& text) {
    qFatal("%s: %s", qPrintable(caption), qPrintable(text));
  };
  services.ChooseFile = [](QWidget*, const nuvelo::SaveDialogRequest&) -> std::optional<QString> { return {}; };
  services.Beep = [] {};
  return services;
}

// Puts 2024, a leap year, in the date fields through the year spinner.
void SelectLeapYear(nuvelo::TForm1& form) {
  auto* year = form.findChild<nuvelo::UpDown*>(QStringLiteral("UpDown1"));
  year->SetPosition(2023);
  year->StepUp();
}

// From the click on "指定年(&Y)" to a repainted window, with the grid keeping the rows of the earlier
// runs as it does for a user who runs year after year. Set it against BM_TokyoYear/2024 of nuvelo_bench:
// the same place and year computed by the core alone.
void BM_WindowYearRun(benchmark::State& bench) {
  nuvelo::TForm1 form({}, Silent());
  SelectLeapYear(form);
  form.show();
  // One run before the timing: what the first run loads once for the window's life (the municipality
  // table of the nearest office's note) is not a year run's cost.
  form.Y1Click();
  QApplication::processEvents();
  for (auto _ : bench) {
    form.Y1Click();
    QApplication::processEvents();
    form.repaint();
  }
  bench.counters["grid_rows"] = form.Grid().FilledRowCount();
}
BENCHMARK(BM_WindowYearRun)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same year and place computed by the core alone in this process (as BM_TokyoYear/2024 of
// nuvelo_bench): what BM_WindowYearRun is set against.
void BM_CoreYearOfTheWindowsRun(benchmark::State& bench) {
  nuvelo::CalcState state = nuvelo::TokyoState();
  nuvelo::DayResult result;
  for (auto _ : bench) {
    nuvelo::ForEachDateOfYear(
        2024, [&](int, int, const char* dateCodeText) { nuvelo::ComputeDay(state, result, dateCodeText, 12); });
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CoreYearOfTheWindowsRun)->Unit(benchmark::kMillisecond);

// One pass from the top of a grid of 3,660 rows to its bottom, a page at a time, each page painted.
void BM_ScrollTenYears(benchmark::State& bench) {
  nuvelo::TForm1 form({}, Silent());
  SelectLeapYear(form);
  form.show();
  for (int run = 0; run < 10; ++run) form.Y1Click();
  QApplication::processEvents();
  auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGrid1"));
  QScrollBar* bar = grid->verticalScrollBar();
  long pages = 0;
  for (auto _ : bench) {
    for (int value = bar->minimum(); value <= bar->maximum(); value += bar->pageStep()) {
      bar->setValue(value);
      grid->viewport()->repaint();
      ++pages;
    }
    bar->setValue(bar->minimum());
  }
  bench.counters["rows"] = form.Grid().FilledRowCount();
  bench.counters["pages_per_pass"] = static_cast<double>(pages) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_ScrollTenYears)->Unit(benchmark::kMillisecond);

// From the start of the window to its menus complete, with N saved places in the settings folder: the
// time per place stays the same as N grows (the complexity the benchmark reports is O(N)).
void BM_WindowStartWithSavedPlaces(benchmark::State& bench) {
  QTemporaryDir folder;
  QDir().mkpath(folder.path() + QStringLiteral("/nuvelo"));
  QFile file(folder.path() + QStringLiteral("/nuvelo/places.txt"));
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the places");
  for (int i = 0; i < bench.range(0); ++i) file.write("地点" + QByteArray::number(i) + "\t139\t35\t0\n");
  file.close();
  const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
  for (auto _ : bench) {
    nuvelo::TForm1 form({}, Silent());
    benchmark::DoNotOptimize(form.SavedPlaces().data());
  }
  qputenv("XDG_CONFIG_HOME", previous);
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(BM_WindowStartWithSavedPlaces)
    ->RangeMultiplier(2)
    ->Range(2000, 32000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  nuvelo::InstallFontSubstitutes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
