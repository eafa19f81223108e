#include "cli/cli_batch.h"

#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "almanac/inputs.h"
#include "almanac/places.h"
#include "cli/cli_run.h"
#include "core/errors.h"
#include "files/atomic_file.h"
#include "form/file_names.h"
#include "form/municipality_place.h"
#include "output/export_file.h"
#include "text/trim.h"

namespace nuvelo {

namespace {

// Where the workers and the reporting thread meet. The counters are read without the lock for the
// progress line; failures are added and read under it.
struct BatchProgress {
  std::atomic<std::size_t> Next{0};      // the next item a worker takes
  std::atomic<std::size_t> Done{0};      // items finished, written or failed
  std::atomic<std::size_t> LastDone{0};  // the item finished last, for the progress line
  std::mutex Mutex;
  std::condition_variable Changed;
  struct Failure {
    std::size_t Item;
    std::string Message;
  };
  std::vector<Failure> Failures;
  std::size_t WorkersLeft = 0;
};

void RecordFinished(BatchProgress& progress, std::size_t index, const char* failure) {
  {
    const std::lock_guard lock(progress.Mutex);
    if (failure) progress.Failures.push_back({index, failure});
  }
  progress.LastDone.store(index);
  progress.Done.fetch_add(1);
  progress.Changed.notify_one();
}

// A worker's files are committed on a thread of their own, one at a time, so that the worker computes
// its next file while the disk takes the last one (each commit waits for its bytes to reach the disk).
class BackgroundCommitter {
 public:
  // Where the system cannot start one more thread, the worker commits its files itself.
  explicit BackgroundCommitter(BatchProgress& progress) : progress_(progress) {
    try {
      thread_ = std::jthread([this] { Loop(); });
    } catch (const std::system_error&) {
    }
  }

  // Commits the file still pending, then ends the thread.
  ~BackgroundCommitter() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
  }

  BackgroundCommitter(const BackgroundCommitter&) = delete;
  BackgroundCommitter& operator=(const BackgroundCommitter&) = delete;

  // Hands over the file of item `index` with its bytes, once the file before it is committed.
  void Hand(std::size_t index, std::unique_ptr<ExportFile> file, std::string bytes) {
    if (!thread_.joinable()) {
      CommitNow(index, *file, bytes);
      return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !file_; });
    index_ = index;
    file_ = std::move(file);
    bytes_ = std::move(bytes);
    lock.unlock();
    changed_.notify_all();
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [&] { return file_ || stopping_; });
      if (!file_) return;
      lock.unlock();
      CommitNow(index_, *file_, bytes_);
      lock.lock();
      file_.reset();  // an uncommitted file leaves nothing behind
      bytes_.clear();
      changed_.notify_all();
    }
  }

  void CommitNow(std::size_t index, ExportFile& file, const std::string& bytes) {
    try {
      file.Commit(bytes);
      RecordFinished(progress_, index, nullptr);
    } catch (const std::exception& error) {
      RecordFinished(progress_, index, error.what());
    }
  }

  BatchProgress& progress_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t index_ = 0;
  std::unique_ptr<ExportFile> file_;
  std::string bytes_;
  bool stopping_ = false;
  std::jthread thread_;  // last: it is joined before anything above goes
};

// One worker: takes the next item until none is left; its calculation state is its own. The state and
// the result start afresh for each file, as in a run of its own, so a file's bytes never depend on which
// worker made it or what that worker made before.
void BatchWorker(const CliOptions& batch, const std::vector<BatchItem>& items, const std::filesystem::path& folder,
                 BatchProgress& progress) {
  CliOptions options = batch;
  options.Kind = RunKind::Year;
  options.Month = 1;
  options.Day = 1;
  CalcState state;
  DayResult result;
  RunState run;
  {
    BackgroundCommitter committer(progress);
    for (std::size_t index; (index = progress.Next.fetch_add(1)) < items.size();) {
      const BatchItem& item = items[index];
      options.Station = item.Station;
      options.Year = item.Year;
      if (item.Town >= 0) {
        const CliTown& town = batch.Towns[static_cast<std::size_t>(item.Town)];
        options.Longitude = town.Longitude;
        options.Latitude = town.Latitude;
        options.Elevation = "0";
        options.PlaceName = town.Name;
        options.PlaceGiven = true;
      }
      options.Municipality = item.Municipality;
      try {
        // The target is checked before the run, as for a file of its own.
        auto file = std::make_unique<ExportFile>(folder / item.FileName);
        state = CalcState{};
        result = DayResult{};
        std::string bytes = RunFileBytes(options, state, result, run, "");
        committer.Hand(index, std::move(file), std::move(bytes));
      } catch (const std::exception& error) {
        RecordFinished(progress, index, error.what());
      }
    }
  }
  const std::lock_guard lock(progress.Mutex);
  --progress.WorkersLeft;
  progress.Changed.notify_one();
}

std::string ProgressLine(const BatchItem& item, std::size_t done, std::size_t total, double seconds) {
  char counts[96];
  std::snprintf(counts, sizeof counts, "  %zu/%zu  %.1f 件/秒", done, total,
                seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0);
  return item.PlaceLabel + " " + std::to_string(item.Year) + " 年" + counts;
}

// Makes `folder` with the folders above it where missing; what stands in the way, in the user's words,
// or nothing when the folder is there to be written into.
std::string OutFolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) return "フォルダーではないものが同じ名前であります";
    if (!error) return {};
  }
  struct stat link {};
  if (::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(folder.c_str(), &info) != 0) {
    return "リンク先のないシンボリックリンクです";
  }
  const int number = error ? error.value() : errno;
  if (number == ENOTDIR) return "途中の名前がフォルダーではありません";
  return SystemErrorText(number);
}

}  // namespace

std::string TypedPlaceStem(const CliOptions& options) {
  const std::string name = options.PlaceName ? *options.PlaceName
                                             : std::string(Trim(options.Longitude.value_or(""))) + "_" +
                                                   std::string(Trim(options.Latitude.value_or(""))) + "_";
  return PlaceFileStem(name, PlaceNameKind::Typed, FileNameUse::Batch);
}

std::vector<BatchItem> BatchItems(const CliOptions& options, const MunicipalityTable* municipalities) {
  const StationTableRows table = StationTable();
  const std::string extension = "." + std::string(FileFormatOf(options.Format).Extension);
  const bool json = municipalities != nullptr && options.Format == FileFormat::Json;
  std::vector<BatchItem> items;
  const auto addYears = [&](BatchItem place, const std::string& stem) {
    for (int year = options.FirstYear; year <= options.LastYear; ++year) {
      place.Year = year;
      place.FileName = stem + ExportDatePart(DateCodeTextOf(year, 1, 1), RunKind::Year) + extension;
      items.push_back(place);
    }
  };
  const auto nearest = [&](const PlaceTexts& place) {
    return json ? NearestRunMunicipality(*municipalities, place) : std::nullopt;
  };
  if (!options.Towns.empty()) {
    for (std::size_t i = 0; i < options.Towns.size(); ++i) {
      const CliTown& town = options.Towns[i];
      const bool sharedName = std::count_if(options.Towns.begin(), options.Towns.end(),
                                            [&](const CliTown& other) { return other.Name == town.Name; }) > 1;
      const std::string name = sharedName ? town.Municipality.Prefecture + town.Name : town.Name;
      addYears({options.Station, 0, town.Label, "", static_cast<int>(i), town.Municipality},
               PlaceFileStem(name, PlaceNameKind::Typed, FileNameUse::Batch));
    }
  } else if (options.Stations.empty()) {
    const std::string label = options.PlaceName ? *options.PlaceName
                                                : "東経 " + std::string(Trim(options.Longitude.value_or(""))) +
                                                      " 北緯 " + std::string(Trim(options.Latitude.value_or("")));
    addYears({options.Station, 0, label, "", -1, nearest(CliPlaceTexts(options))}, TypedPlaceStem(options));
  } else {
    for (const int station : options.Stations) {
      const std::string& name = table[static_cast<std::size_t>(station)].Name;
      addYears(
          {station, 0, PlainPlaceName(name), "", -1, nearest(StationPlaceTexts(table, station, CommandLinePlace{}))},
          PlaceFileStem(name, PlaceNameKind::TableRow, FileNameUse::Batch));
    }
  }
  return items;
}

namespace {

// What makes every file of the batch fail alike, said once before anything is computed: a typed place
// that cannot be read, a name too long for a file name (both 2), a folder that cannot be used (1).
// Returns 0 when there is none.
int BatchStartProblem(const CliOptions& options, const std::vector<BatchItem>& items, std::ostream& err) {
  // A typed place is read once: a text that is not a number would otherwise fail every file alike.
  if (options.Stations.empty() && options.Towns.empty()) {
    try {
      CalcState state;
      DayResult result;
      std::string dateCodeText;
      ReadInputs(CliPlaceTexts(options), {std::to_string(options.FirstYear), "01", "01"}, state, result, dateCodeText);
    } catch (const InputError& error) {
      err << "nuvelo-cli: " << error.what() << "\n";
      return 2;
    }
  }
  for (const BatchItem& item : items) {
    if (item.FileName.size() > NAME_MAX) {
      err << "nuvelo-cli: " << (options.PlaceName ? "--name の名前" : "--lon、--lat の値")
          << "が長すぎます：ファイル名が " << item.FileName.size() << " バイトになり、ファイル名は " << NAME_MAX
          << " バイトまでです。\n";
      return 2;
    }
  }
  if (const std::string problem = OutFolderProblem(options.OutFolder); !problem.empty()) {
    err << "nuvelo-cli: 書き出し先フォルダ「" << options.OutFolder << "」を使えません（" << problem << "）。\n";
    return 1;
  }
  return 0;
}

// Reports while the workers compute: each failure as one line when it comes, and on a terminal the
// progress line, redrawn at most four times a second. Returns once every worker has ended.
void ReportBatch(BatchProgress& progress, const std::vector<BatchItem>& items, std::ostream& err, bool errIsTerminal,
                 std::chrono::steady_clock::time_point start) {
  std::size_t reported = 0;
  bool progressShown = false;
  const auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const auto drawProgress = [&] {
    if (!errIsTerminal) return;
    err << "\r\x1b[K" << ProgressLine(items[progress.LastDone.load()], progress.Done.load(), items.size(), seconds());
    err.flush();
    progressShown = true;
  };
  std::unique_lock lock(progress.Mutex);
  while (true) {
    const bool finished = progress.Changed.wait_for(lock, std::chrono::milliseconds(250), [&] {
      return progress.WorkersLeft == 0 || progress.Failures.size() > reported;
    }) && progress.WorkersLeft == 0;
    for (; reported < progress.Failures.size(); ++reported) {
      const BatchProgress::Failure& failure = progress.Failures[reported];
      const BatchItem& item = items[failure.Item];
      if (progressShown) err << "\r\x1b[K";
      err << "nuvelo-cli: " << item.PlaceLabel << " " << item.Year << " 年: " << failure.Message << "\n";
      progressShown = false;
    }
    if (finished) break;
    drawProgress();
  }
  lock.unlock();
  if (errIsTerminal) {
    drawProgress();
    err << "\n";
  }
}

}  // namespace

int RunBatch(const CliOptions& options, std::ostream& err, bool errIsTerminal,
             const MunicipalityTable* municipalities) {
  const std::vector<BatchItem> items = BatchItems(options, municipalities);
  if (const int problem = BatchStartProblem(options, items, err); problem != 0) return problem;
  const std::filesystem::path folder(options.OutFolder);

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers =
      std::min<std::size_t>(options.Jobs > 0 ? static_cast<std::size_t>(options.Jobs) : cores, items.size());

  BatchProgress progress;
  progress.WorkersLeft = workers;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::jthread> threads;
  threads.reserve(workers);
  try {
    for (std::size_t i = 0; i < workers; ++i) {
      threads.emplace_back(BatchWorker, std::cref(options), std::cref(items), std::cref(folder), std::ref(progress));
    }
  } catch (const std::system_error& failure) {
    // Fewer workers take every item: those already started, or this thread alone when none could start.
    err << "nuvelo-cli: 計算のスレッドを " << workers << " 本作れません（" << SystemErrorText(failure.code().value())
        << "）。" << std::max<std::size_t>(threads.size(), 1) << " 本で計算します。\n";
    {
      const std::lock_guard lock(progress.Mutex);
      progress.WorkersLeft = threads.empty() ? 1 : threads.size();
    }
    if (threads.empty()) BatchWorker(options, items, folder, progress);
  }
  ReportBatch(progress, items, err, errIsTerminal, start);
  threads.clear();
  if (!progress.Failures.empty()) {
    err << "nuvelo-cli: " << items.size() << " 件のうち " << progress.Failures.size() << " 件を書けませんでした。\n";
    return 1;
  }
  return 0;
}

}  // namespace nuvelo
