#pragma once

#include <string>
#include <string_view>

namespace nuvelo {

// Where a place's name comes from: a row of the built-in place table (its name of 8 bytes, filled out
// with ideographic spaces or blanks), or a name the user typed (a saved place, nuvelo-cli's --name).
enum class PlaceNameKind { TableRow, Typed };

// Which program's file names a place's stem goes into.
enum class FileNameUse {
  // The names the window's save dialogs propose. A table row gives the designed stem, which keeps the
  // filling blanks after its first character ("　津", "予備  "). A typed name loses the blanks around it
  // (and, as wide as a table row or narrower, its ideographic spaces), and the characters the desktop's
  // file systems refuse (/ \ : * ? " < > |) become "_".
  Dialog,
  // The files of nuvelo-cli's batches. A table row gives its name without any filling blank ("津",
  // "予備"). A typed name stays as typed but for the folder separators "/" and "\" and control
  // characters, which become "_" (a name cannot lead into another folder), and gets "_" when it ends in
  // a digit, so that the year after it stays apart ("Station 2_2024.txt").
  Batch,
};

// The place's part of a file name, which the date part follows ("東京20240731.txt", "津2024.txt").
// The window's altitude chart names every place as a typed one (PlaceNameKind::Typed,
// FileNameUse::Dialog): a table row then gives its name without filling blanks.
std::string PlaceFileStem(std::string_view name, PlaceNameKind kind, FileNameUse use);

// The name a save dialog's choice is written under: `chosen` as it is when its last part (after the
// last "/") holds a ".", otherwise `chosen` with "." and `suffix` added ("東京2024" and "csv" give
// "東京2024.csv").
std::string WithExtension(std::string_view chosen, std::string_view suffix);

}  // namespace nuvelo
