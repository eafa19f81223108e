#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/calc_state.h"
#include "core/inputs.h"
#include "core/period_runs.h"
#include "core/places.h"
#include "output/day_record.h"
#include "output/export_file.h"
#include "output/shift_jis.h"
#include "fixture_files.h"
#include "temporary_folder.h"

namespace nuvelo {
namespace {

namespace fs = std::filesystem;
using testing_support::FixtureBytes;

enum class Period { Day, Month, Year };

// The export of a run as the window makes it: the place texts of a station (or typed ones), the
// inputs read, the run, then the file's Shift-JIS bytes.
std::string ExportBytes(const PlaceTexts& place, const DateTexts& date, Period period, double moonAgeHour,
                        bool decimals) {
  CalcState state;
  DayResult result;
  RunState run;
  run.MoonAgeHour = moonAgeHour;
  run.DecimalsMode = decimals;
  ReadInputs(place, date, state, result, run.DateCodeText);
  const DayOutput output = OutputDay;
  switch (period) {
    case Period::Day: RunDay(result.Year, result.Month, result.Day, state, result, run, output); break;
    case Period::Month: RunMonth(result.Year, result.Month, state, result, run, output); break;
    case Period::Year: RunYear(result.Year, state, result, run, output); break;
  }
  return ToShiftJis(ExportText(run.RecordText));
}

PlaceTexts Station(int row) { return StationPlaceTexts(StationTable(), row, CommandLinePlace{}); }

// Reference files from an independent implementation of the same rules: byte for byte.
TEST(Export, WritesTheReferenceFilesByteForByte) {
  EXPECT_EQ(ExportBytes(Station(0), {"2008", "10", "15"}, Period::Month, 12, true),
            FixtureBytes("tokyo_2008-10_decimals_h12.txt"));
  EXPECT_EQ(ExportBytes(Station(49), {"2024", "05", "01"}, Period::Month, 0, false),
            FixtureBytes("fujisan_2024-05_h0.txt"));
  EXPECT_EQ(ExportBytes({"141.3469", "43.0642", "30"}, {"2026", "06", "21"}, Period::Day, 12, false),
            FixtureBytes("typed_141.3469_43.0642_30_2026-06-21_h12.txt"));
}

TEST(Export, HeaderThenCarriageReturnRecordsThenOneLineEnd) {
  struct Case {
    DateTexts date;
    Period period;
    long records;
  };
  const Case kCases[] = {
      {{"2000", "02", "10"}, Period::Month, 29},
      {{"2100", "02", "10"}, Period::Month, 28},
      {{"2000", "06", "10"}, Period::Year, 366},
      {{"2100", "06", "10"}, Period::Year, 365},
  };
  const std::string header = ToShiftJis(std::string(RecordHeader)) + "\r\n";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.date.Year + c.date.Month);
    const std::string bytes = ExportBytes(Station(0), c.date, c.period, 12, false);
    ASSERT_TRUE(bytes.starts_with(header));
    ASSERT_TRUE(bytes.ends_with("\r\r\n"));
    const std::string records = bytes.substr(header.size(), bytes.size() - header.size() - 2);
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 0);
    EXPECT_EQ(std::count(records.begin(), records.end(), '\r'), c.records);
  }
}

TEST(NameStem, DropsIdeographicSpacesAfterTheFirstCharacter) {
  struct Case {
    const char* name;
    const char* stem;
  };
  const Case kCases[] = {
      {"東　京　", "東京"}, {"さいたま", "さいたま"}, {"　津　　", "　津"}, {"予　備  ", "予備  "}, {"富士山頂", "富士山頂"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameStem(c.name), c.stem);
  }
}

class ExportFileTest : public testing::Test {
 protected:
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  testing_support::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.Path();
};

TEST_F(ExportFileTest, CommitReplacesTheTargetWhole) {
  const fs::path target = folder_ / "東京20240509.txt";
  Write(target, "earlier export");
  ExportFile file(target);
  EXPECT_EQ(Read(target), "earlier export");  // nothing happens to the target before the commit
  file.Commit("new\r\n");
  EXPECT_EQ(Read(target), "new\r\n");
  EXPECT_EQ(temporary_.FileCount(), 1u);  // no temporary file left behind
}

TEST_F(ExportFileTest, AnExportThatIsNeverCommittedLeavesTheTargetAsItWas) {
  const fs::path target = folder_ / "existing.txt";
  Write(target, "earlier export");
  { ExportFile file(target); }  // the run failed: the file is never committed
  EXPECT_EQ(Read(target), "earlier export");
  EXPECT_EQ(temporary_.FileCount(), 1u);

  const fs::path missing = folder_ / "new.txt";
  { ExportFile file(missing); }
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ExportFileTest, AnUnwritableTargetIsReportedBeforeAnythingIsComputed) {
  EXPECT_THROW(ExportFile(folder_ / "no-such-folder" / "x.txt"), FileError);
  EXPECT_THROW(ExportFile{folder_}, FileError);  // a folder in place of the file
  if (::geteuid() != 0) {  // the superuser writes anywhere
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_THROW(ExportFile(folder_ / "x.txt"), FileError);
  }
}

}  // namespace
}  // namespace nuvelo
