#include <gtest/gtest.h>

#include <string>

#include "form/file_names.h"

namespace nuvelo {
namespace {

TEST(PlaceFileStem, TheDialogKeepsTheDesignedBlanksAndTheBatchDropsThem) {
  constexpr auto Row = PlaceNameKind::TableRow;
  constexpr auto Typed = PlaceNameKind::Typed;
  constexpr auto Dialog = FileNameUse::Dialog;
  constexpr auto Batch = FileNameUse::Batch;
  struct Case {
    const char* name;
    PlaceNameKind kind;
    FileNameUse use;
    const char* stem;
  };
  // clang-format off
  const Case kCases[] = {
      // Rows of the table: the designed stem in the window, the plain name in a batch.
      {"東　京　", Row, Dialog, "東京"},          {"東　京　", Row, Batch, "東京"},
      {"　津　　", Row, Dialog, "　津"},          {"　津　　", Row, Batch, "津"},
      {"予　備  ", Row, Dialog, "予備  "},        {"予　備  ", Row, Batch, "予備"},
      {"富士山頂", Row, Dialog, "富士山頂"},      {"富士山頂", Row, Batch, "富士山頂"},
      // A saved place in the window: blanks around it go, the desktop's refused characters become "_".
      {" 石垣港 ", Typed, Dialog, "石垣港"},
      {"東　京", Typed, Dialog, "東京"},
      {"東京　本郷の家", Typed, Dialog, "東京　本郷の家"},
      {"a/b\\c:d*e?f\"g<h>i|j", Typed, Dialog, "a_b_c_d_e_f_g_h_i_j"},
      {"Station 2", Typed, Dialog, "Station 2"},
      // --name in a batch: as typed, separators and control characters become "_", a final digit gets "_".
      {"Station 2", Typed, Batch, "Station 2_"},
      {"東　京", Typed, Batch, "東　京"},
      {"a/b\\c:d", Typed, Batch, "a_b_c:d"},
      {"tab\there\x7f", Typed, Batch, "tab_here_"},
      {"141.3469_43.0642_", Typed, Batch, "141.3469_43.0642_"},
      // The altitude chart names a table row as a typed name: without its filling blanks.
      {"　津　　", Typed, Dialog, "津"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + (c.kind == Row ? " row" : " typed") + (c.use == Dialog ? " dialog" : " batch"));
    EXPECT_EQ(PlaceFileStem(c.name, c.kind, c.use), c.stem);
  }
}

TEST(WithExtension, AddsTheSuffixOnlyWhereTheLastPartHasNoDot) {
  struct Case {
    const char* chosen;
    const char* named;
  };
  // clang-format off
  const Case kCases[] = {
      {"/home/a/東京2024", "/home/a/東京2024.csv"},
      {"/home/a/東京2024.csv", "/home/a/東京2024.csv"},
      {"/home/a/東京2024.txt", "/home/a/東京2024.txt"},
      {"/home/a.b/東京2024", "/home/a.b/東京2024.csv"},
      {"/home/a/.hidden", "/home/a/.hidden"},
      {"東京2024", "東京2024.csv"},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(WithExtension(c.chosen, "csv"), c.named);
  }
}

}  // namespace
}  // namespace nuvelo
