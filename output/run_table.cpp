#include "output/run_table.h"

#include <algorithm>
#include <array>

#include "output/record_columns.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace nuvelo {

namespace {

// `text` filled with blanks to `width` columns of the screen, as the column aligns it.
void AppendAligned(std::string& line, std::string_view text, std::size_t width, ColumnAlignment alignment) {
  const std::size_t fill = width - DisplayWidth(text);
  const std::size_t before = alignment == ColumnAlignment::Right ? fill : fill / 2;
  line.append(before, ' ');
  line.append(text);
  line.append(fill - before, ' ');
}

}  // namespace

std::string RunTableText(const std::vector<DayResult>& days, bool decimals) {
  using Line = std::array<std::string_view, kGridColumnCount>;
  std::vector<ColumnTexts> texts;
  texts.reserve(days.size());
  for (const DayResult& day : days) texts.push_back(ColumnTextsOf(day, TextStyle::Grid, decimals));

  std::vector<Line> lines(days.size() + 1);
  std::array<std::size_t, kGridColumnCount> widths{};
  for (std::size_t c = 0; c < kGridColumnCount; ++c) {
    lines[0][c] = Trim(RecordColumns[c].GridHeader, Blanks::WithIdeographic);
    for (std::size_t d = 0; d < texts.size(); ++d) lines[d + 1][c] = Trim(texts[d][c], Blanks::WithIdeographic);
    for (const Line& line : lines) widths[c] = std::max(widths[c], DisplayWidth(line[c]));
  }

  std::string table;
  for (const Line& line : lines) {
    for (std::size_t c = 0; c < kGridColumnCount; ++c) {
      if (c > 0) table += "  ";
      AppendAligned(table, line[c], widths[c], RecordColumns[c].Alignment);
    }
    table += '\n';
  }
  return table;
}

}  // namespace nuvelo
