#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "municipalities/municipality_table.h"

namespace nuvelo {

// One file of a batch: a place, a year, and the file's name in the batch's folder.
struct BatchItem {
  int Station = 0;  // the built-in place, or the station beside the typed place
  int Year = 0;
  std::string PlaceLabel;  // the place as messages name it: "東京", "松本市（長野県）", or the typed place's name or
                           // coordinates
  std::string FileName;
  int Town = -1;  // the municipality of --places (an index of CliOptions::Towns), or -1
  // The municipality the place is (a town) or lies nearest (with the table, for a JSON file), or none.
  std::optional<RunMunicipality> Municipality;
};

// The file name stem of a typed place (PlaceFileStem of a typed name in a batch): its --name with every
// "/", "\" and control character turned into "_" (a name cannot lead into another folder), and "_"
// added when it ends in a digit so that the year stays apart; without a name, the typed longitude and
// latitude as "141.3469_43.0642_".
std::string TypedPlaceStem(const CliOptions& options);

// The files of a batch, places in the order of --stations or of the towns of --places (or the one typed
// place), each with its years in order. A built-in place's file is named by the place's name without
// its filling blanks (PlaceFileStem of a table row in a batch) and the year ("東京2024.txt", "津2024.txt",
// "予備2020.txt"); a town's by its name and the year ("松本市2024.txt"), with its prefecture in front
// where two towns of the batch share the name ("東京都府中市2024.txt"); a typed place's by
// TypedPlaceStem and the year. The extension is the format's own (".txt" for the export file, ".csv",
// ".json"). With `municipalities`, a JSON file's built-in or typed place gets its nearest municipality.
std::vector<BatchItem> BatchItems(const CliOptions& options, const MunicipalityTable* municipalities = nullptr);

// Computes the batch's place-years on worker threads (options.Jobs, or one per processor core), each
// thread with its own calculation state, and writes each file whole or not at all into
// options.OutFolder, which is created when missing. A place-year that fails is reported on `err` as
// one line naming the place and the year, and the others go on. When `errIsTerminal`, `err` also
// keeps one line of progress (the place and year last done, done/total, files per second), redrawn a
// few times a second and ended by a line feed.
// Where the system cannot start as many threads as asked, it says so and computes with those it could
// start (with this thread alone when none). Returns 0 when every file was written, 1 when any failed or
// the folder cannot be used, 2 for a typed place that cannot be read or a --name too long for a file
// name (both checked, and reported once, before anything is computed).
// `municipalities`, where given, names the nearest municipality of each place in a JSON file.
int RunBatch(const CliOptions& options, std::ostream& err, bool errIsTerminal,
             const MunicipalityTable* municipalities = nullptr);

}  // namespace nuvelo
