#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "almanac/places.h"
#include "form/saved_places.h"
#include "municipalities/municipality_table.h"
#include "window/place_menus.h"
#include "window/window_services.h"

class QWidget;

namespace Ui {
class InputPanel;
class TForm1;
}  // namespace Ui

namespace nuvelo {

class ErrorBox;
class SettingsStore;

// The place of the runs: the selector over the 51 rows of the place table, the place fields, and the
// spare row, which holds a typed place or a saved one under its name; the saved places in the menu
// "観測地(&P)" and its dialog, and the place of the next start.
//
// A place typed into the fields is the spare row's place as soon as it differs from the selected row's;
// once typed, the fields hold it in decimal degrees and metres. A saved place is applied through the
// spare row: its name is the row's and its fields the place fields'. A municipality found by name is
// applied the same way, except that an elevation typed for it keeps its name. The place selector's
// tooltip says where the fields' place lies: the nearest municipality's office and its distance.
class PlaceController {
 public:
  // `menuHandlers`: what the saved places' menu items do. `settings`, `services` and `errors` must
  // outlive this.
  PlaceController(Ui::InputPanel& controls, Ui::TForm1& menus, SettingsStore& settings, const WindowServices& services,
                  const ErrorBox& errors, PlaceMenus::Handlers menuHandlers, QWidget* window);

  // Start-up: the place table with the names and the place the start-up parameters give (their
  // problems are added to `problems`), listed in the selector.
  void ApplyCommandLine(const QStringList& parameters, QStringList& problems);
  void ListPlaces();
  // The saved places in the menus and the checked start options, as the settings were read.
  void ShowSettings();
  // The place of the next start without start-up parameters, applied as the settings say.
  void ApplyStartPlace();

  // The selected row's place into the fields, also when the row was already selected.
  void ShowSelectedPlace();
  // The place fields as typed: angles and elevations typed otherwise than in decimals are shown in
  // decimals, then FollowTypedPlace.
  void TakeTypedPlace();
  // When the fields no longer hold the selected row's place, the place is the typed one: the selector
  // moves to the spare row, keeping the typed fields, and the spare row's own name returns.
  void FollowTypedPlace();

  // The place fields as a run reads them (their first lines), and as typed (without blanks around them).
  PlaceTexts Fields() const;
  PlaceTexts Typed() const;
  // The selected row's name.
  const std::string& StationName() const { return stationName_; }
  // The place's part of the proposed file names: a saved place's whole name, or the row's designed stem.
  std::string FileStem() const;

  // A saved place from the menu; an index outside the saved places does nothing.
  void ApplySavedPlace(int index);
  // "観測地 → 登録地…": the dialog over the places as saved now; what it changes is saved, and a place it
  // applies is applied.
  void EditSavedPlaces();
  void SetStartPlace(StartPlace start, const std::string& savedName);
  // Keeps the place of a run as the last used one in the settings.
  void RememberUsedPlace();

  // "観測地 → 市区町村から探す…": the search over every municipality; the chosen one is applied as a
  // saved place is, under its name, at its office with elevation 0 m, and kept as a saved place when
  // the user asks. Throws FileError, saying that the rest works on, when the table cannot be read.
  void FindMunicipality();
  // Where `typed` lies: NearestOfficeNote of the nearest office, or "" when the fields hold no place on
  // the earth or the table cannot be read.
  std::string NearestOffice(const PlaceTexts& typed);

 private:
  PlaceTexts OwnPlaceOfSelection() const;
  // Selects the spare row under `name` with `place` in the place fields.
  void ApplyPlaceThroughSpareRow(const std::string& name, const PlaceTexts& place);
  void SetSpareRowName(const std::string& name);
  void ShowPlaces();
  // The municipality table, read on first use; null when it cannot be read (why: municipalitiesProblem_).
  const MunicipalityTable* Municipalities();
  void ShowNearestOffice();
  // Saves `place` among the saved places, asking before it replaces another place of its name.
  void KeepAsSavedPlace(const SavedPlace& place);

  Ui::InputPanel& controls_;
  Ui::TForm1& menus_;
  SettingsStore& settings_;
  const WindowServices& services_;
  const ErrorBox& errors_;
  QWidget* window_;
  PlaceMenus* placeMenus_;
  StationTableRows stationTable_;
  CommandLinePlace commandLinePlace_;
  std::string stationName_;
  std::string spareName_;             // the spare row's own name (the table's, or the command line's)
  std::optional<SavedPlace> spare_;   // the place the spare row holds under its name, when one was applied
  bool spareIsMunicipality_ = false;  // spare_ is a municipality's office, whose elevation the user may type
  std::optional<MunicipalityTable> municipalities_;
  std::string municipalitiesProblem_;  // why the municipality table cannot be read, once it was tried
};

}  // namespace nuvelo
