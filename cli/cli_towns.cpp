#include "cli/cli_towns.h"

#include <algorithm>

#include "cli/cli_run.h"
#include "core/errors.h"
#include "form/municipality_place.h"

namespace nuvelo {

namespace {

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The municipality `query` chooses for `option`, as the place of a run.
CliTown ChosenTown(const MunicipalityTable& table, std::string_view option, std::string_view query) {
  const std::vector<MunicipalityMatch> matches = CliTownMatches(table, query);
  const std::string named = std::string(option) + " の「" + std::string(query) + "」";
  if (matches.empty()) throw InputError(named + "という市区町村はありません。");
  const Municipality* chosen = ChosenMunicipality(matches);
  if (chosen == nullptr) {
    // Where some names are whole, the starts of longer ones were not meant.
    const bool anyExact = matches.front().Exact;
    std::string message = named +
                          "に当たる市区町村が複数あります。都道府県名を付けるか（長野県松本市）、"
                          "市区町村コードで指定してください：";
    for (const MunicipalityMatch& match : matches) {
      if (!match.Exact && anyExact) continue;
      std::string line = TownLine(*match.Row);
      line.pop_back();  // the message's end gets its line end where it is written
      message += "\n" + line;
    }
    throw InputError(message);
  }
  const PlaceTexts place = MunicipalityPlaceTexts(*chosen);
  return {place.Longitude, place.Latitude, chosen->PlainName, chosen->DisplayText, RunMunicipalityOf(*chosen)};
}

}  // namespace

std::vector<MunicipalityMatch> CliTownMatches(const MunicipalityTable& table, std::string_view query) {
  const bool code =
      query.size() == 6 && std::all_of(query.begin(), query.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!code) return table.Search(query);
  for (const Municipality& row : table.Rows()) {
    if (row.Code == query) return {{&row, true}};
  }
  return {};
}

std::string TownLine(const Municipality& municipality) {
  return municipality.Code + " " + municipality.Prefecture + " " + municipality.PlainName + " " +
         WithoutBlanks(municipality.Reading) + "\n";
}

std::string FindListText(const MunicipalityTable& table, std::string_view query) {
  std::string text;
  for (const MunicipalityMatch& match : CliTownMatches(table, query)) text += TownLine(*match.Row);
  if (text.empty()) throw InputError("--find の「" + std::string(query) + "」に当たる市区町村はありません。");
  return text;
}

bool NeedsMunicipalities(const CliOptions& options) {
  return options.PlaceQuery || options.FindQuery || !options.PlaceQueries.empty();
}

bool UsesMunicipalities(const CliOptions& options) {
  const bool run = !options.Almanac && !options.Eclipses && !options.ListStations && !options.Align;
  return NeedsMunicipalities(options) || (run && options.Format == FileFormat::Json);
}

void ApplyMunicipalities(CliOptions& options, const MunicipalityTable& table) {
  if (options.PlaceQuery) {
    const CliTown town = ChosenTown(table, "--place", *options.PlaceQuery);
    options.Longitude = town.Longitude;
    options.Latitude = town.Latitude;
    if (!options.Elevation) options.Elevation = "0";
    if (!options.PlaceName) options.PlaceName = town.Name;
    options.Municipality = town.Municipality;
  }
  for (const std::string& query : options.PlaceQueries) {
    CliTown town = ChosenTown(table, "--places", query);
    const auto same = [&](const CliTown& t) { return t.Municipality.Code == town.Municipality.Code; };
    if (std::none_of(options.Towns.begin(), options.Towns.end(), same)) options.Towns.push_back(std::move(town));
  }
  if (!options.PlaceQuery && !options.Batch && !options.Almanac && !options.Eclipses &&
      options.Format == FileFormat::Json) {
    options.Municipality = NearestRunMunicipality(table, CliPlaceTexts(options));
  }
}

}  // namespace nuvelo
