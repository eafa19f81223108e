// The run as a table for a person at a terminal, and the screen widths it is laid out by.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "almanac/places.h"
#include "output/record_columns.h"
#include "output/run_table.h"
#include "record_run.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace nuvelo {
namespace {

TEST(DisplayWidth, WideAndFullWidthCharactersTakeTwoColumns) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  // clang-format off
  const Case kCases[] = {
      {"", 0}, {"abc 12:34", 9}, {"東京", 4}, {"（水）", 6}, {"24節気", 6}, {"さいたま", 8}, {"　", 2},
      {"ﾅﾊ", 2},       // half-width katakana
      {"한국", 4},     // Hangul syllables
      {"°′″", 3},      // ambiguous width: one column, as outside a CJK locale
      {"\xff" "a", 2}, // a byte that is not UTF-8 takes one column
      {"\xe6\x9d", 2}, // nor does a character cut short
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DisplayWidth(c.text), c.width);
  }
}

// The cells of a table line: the texts between runs of two blanks or more.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

// A month's table: a header line of the grid's headers and a line per date with the grid's texts, every
// line as wide on the screen as the others, so that columns of kanji and digits line up.
TEST(RunTableText, GridHeadersAndTextsLinedUpOnTheScreen) {
  const PlaceTexts tokyo = StationPlaceTexts(StationTable(), 0, {});
  for (const bool decimals : {false, true}) {
    SCOPED_TRACE(decimals);
    const std::vector<DayResult> days = testing_support::DaysOf(RunKind::Month, {2026, 6, 1}, tokyo, 12, decimals);
    std::istringstream table(RunTableText(days, decimals));
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1 + days.size());
    for (const std::string& line : lines) EXPECT_EQ(DisplayWidth(line), DisplayWidth(lines[0])) << line;

    const std::vector<std::string> headers = Cells(lines[0]);
    ASSERT_EQ(headers.size(), std::size_t{kGridColumnCount});
    EXPECT_EQ(headers[0], "年 月 日");
    EXPECT_EQ(headers[2], "日出");
    EXPECT_EQ(headers[20], "24節気");
    // 2026/06/21, 夏至: every column has its text.
    const std::vector<std::string> solstice = Cells(lines[21]);
    const ColumnTexts grid = ColumnTextsOf(days[20], TextStyle::Grid, decimals);
    ASSERT_EQ(solstice.size(), grid.size()) << lines[21];
    for (std::size_t c = 0; c < grid.size(); ++c) EXPECT_EQ(solstice[c], Trim(grid[c])) << c;
    EXPECT_EQ(solstice[20], "夏至");
  }
}

}  // namespace
}  // namespace nuvelo
