#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "municipalities/municipality_table.h"

namespace nuvelo {

// The municipalities `query` names for --place, --places and --find: the one whose 6-digit code it is
// ("202029"), or those MunicipalityTable::Search finds, in its order (exact names first, then by
// prefecture).
std::vector<MunicipalityMatch> CliTownMatches(const MunicipalityTable& table, std::string_view query);

// One municipality as --find and the candidates of --place list it, ended by LF: its code, prefecture,
// name and reading, separated by one blank, the name and reading of a ward without the blank after its
// city ("202029 長野県 松本市 まつもとし", "011011 北海道 札幌市中央区 さっぽろしちゅうおうく").
std::string TownLine(const Municipality& municipality);

// The listing of --find: TownLine of each match, in CliTownMatches' order. UTF-8.
// Throws InputError, saying that no municipality is named so, when there is none.
std::string FindListText(const MunicipalityTable& table, std::string_view query);

// Whether the command line must read the municipality table: for --place, --places or --find; and
// whether it may use it: for a run's or a batch's JSON file, whose place names its municipality.
bool NeedsMunicipalities(const CliOptions& options);
bool UsesMunicipalities(const CliOptions& options);

// What the municipality table gives the options. --place's municipality becomes the place: its office's
// position in Longitude and Latitude, elevation 0 unless --elev gives one, its name in PlaceName unless
// --name gives one, and itself in Municipality; the municipalities of --places go into Towns, each once,
// in the order given. A single run's JSON file without --place gets the municipality nearest its place
// (built-in or typed) in Municipality.
// Throws InputError where a name chooses no single municipality (ChosenMunicipality): for none, a line
// saying so; for several, a line asking for the prefecture or the code, then TownLine of each candidate.
void ApplyMunicipalities(CliOptions& options, const MunicipalityTable& table);

}  // namespace nuvelo
