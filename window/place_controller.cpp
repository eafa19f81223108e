#include "window/place_controller.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "drawing/qt_text.h"
#include "form/file_names.h"
#include "form/municipality_place.h"
#include "form/startup_parameters.h"
#include "ui_input_panel.h"
#include "ui_sun_moon.h"
#include "window/error_box.h"
#include "window/municipality_search.h"
#include "window/places_dialog.h"
#include "window/settings_store.h"
#include "window/typed_place.h"

namespace nuvelo {

namespace {

// The window's single-line fields are read on their first line only.
std::string FirstLine(const QLineEdit* field) { return field->text().section(QLatin1Char('\n'), 0, 0).toStdString(); }

}  // namespace

PlaceController::PlaceController(Ui::InputPanel& controls, Ui::TForm1& menus, SettingsStore& settings,
                                 const WindowServices& services, const ErrorBox& errors,
                                 PlaceMenus::Handlers menuHandlers, QWidget* window)
    : controls_(controls),
      menus_(menus),
      settings_(settings),
      services_(services),
      errors_(errors),
      window_(window),
      placeMenus_(new PlaceMenus(menus.PlacesMenu, menus.N6, menus.StartPlaceMenu,
                                 {menus.RememberOptions, menus.ComputeTodayAtStart}, std::move(menuHandlers), window)) {
  // The place selector offers its 51 rows and takes no typed text.
  controls_.ComboBox1->setEditable(false);
  controls_.ComboBox1->setMaxVisibleItems(20);
}

void PlaceController::ApplyCommandLine(const QStringList& parameters, QStringList& problems) {
  stationTable_ = StationTable();
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(parameters.size()));
  for (const QString& parameter : parameters) texts.push_back(parameter.toStdString());
  const StartupParameters read = ReadStartupParameters(texts, stationTable_);
  commandLinePlace_ = read.Place;
  if (!read.StationName.empty())
    stationTable_[static_cast<std::size_t>(read.Place.StationIndex)].Name = read.StationName;
  for (const std::string& problem : read.Problems) problems << QtText(problem);
  spareName_ = stationTable_[kSpareStation].Name;
}

void PlaceController::ListPlaces() {
  // The place selector lists the names of the rows in table order.
  const QSignalBlocker blocker(controls_.ComboBox1);
  controls_.ComboBox1->clear();
  for (const StationRow& row : stationTable_) controls_.ComboBox1->addItem(QtText(row.Name));
  controls_.ComboBox1->setCurrentIndex(commandLinePlace_.StationIndex);
}

void PlaceController::ShowSettings() {
  ShowPlaces();
  const PlaceSettings& settings = settings_.Settings();
  const QSignalBlocker remember(menus_.RememberOptions);
  menus_.RememberOptions->setChecked(settings.RememberOptions);
  const QSignalBlocker today(menus_.ComputeTodayAtStart);
  menus_.ComputeTodayAtStart->setChecked(settings.ComputeToday);
}

void PlaceController::ApplyStartPlace() {
  const PlaceSettings& settings = settings_.Settings();
  switch (settings.Start) {
    case StartPlace::Designed: return;
    case StartPlace::Last:
      if (settings.LastRow != kSpareStation) {
        controls_.ComboBox1->setCurrentIndex(settings.LastRow);
      } else if (!settings.LastPlace.Longitude.empty()) {
        ApplyPlaceThroughSpareRow(settings.LastName.empty() ? spareName_ : settings.LastName, settings.LastPlace);
      }
      return;
    case StartPlace::Saved: {
      const std::vector<SavedPlace>& places = settings_.Places();
      for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].Name == settings.StartName) errors_.Guard([&] { ApplySavedPlace(static_cast<int>(i)); });
      }
      return;
    }
  }
}

void PlaceController::ShowSelectedPlace() {
  const int row = controls_.ComboBox1->currentIndex();
  if (row < 0 || row >= kStationCount) return;
  stationName_ = stationTable_[static_cast<std::size_t>(row)].Name;
  const PlaceTexts texts = OwnPlaceOfSelection();
  controls_.Memo4->setText(QtText(texts.Longitude));
  controls_.Memo5->setText(QtText(texts.Latitude));
  controls_.Memo6->setText(QtText(texts.Elevation));
  ShowNearestOffice();
}

void PlaceController::TakeTypedPlace() {
  ShowDecimalPlace(controls_.Memo4, controls_.Memo5, controls_.Memo6);
  FollowTypedPlace();
}

void PlaceController::FollowTypedPlace() {
  ShowNearestOffice();
  const int row = controls_.ComboBox1->currentIndex();
  if (row < 0 || row >= kStationCount) return;
  const PlaceTexts typed = Typed();
  if (SamePlace(typed, OwnPlaceOfSelection())) return;
  if (row == kSpareStation) {
    // A municipality's office has no height: an elevation typed there keeps its name.
    if (spare_ && spareIsMunicipality_ &&
        SamePlace({typed.Longitude, typed.Latitude, spare_->Place.Elevation}, spare_->Place)) {
      spare_->Place.Elevation = typed.Elevation;
      return;
    }
    // The spare row held a named place; typed over, it is the spare row's own again.
    if (spare_) {
      spare_.reset();
      SetSpareRowName(spareName_);
    }
    return;
  }
  const QSignalBlocker blocker(controls_.ComboBox1);
  controls_.ComboBox1->setCurrentIndex(kSpareStation);
  stationName_ = stationTable_[kSpareStation].Name;
}

PlaceTexts PlaceController::Fields() const {
  return {FirstLine(controls_.Memo4), FirstLine(controls_.Memo5), FirstLine(controls_.Memo6)};
}

PlaceTexts PlaceController::Typed() const {
  const auto trimmed = [](const QLineEdit* field) { return QtText(FirstLine(field)).trimmed().toStdString(); };
  return {trimmed(controls_.Memo4), trimmed(controls_.Memo5), trimmed(controls_.Memo6)};
}

std::string PlaceController::FileStem() const {
  // A place the user named keeps its whole name; the table's rows keep the designed stem.
  if (spare_ && controls_.ComboBox1->currentIndex() == kSpareStation && spare_->Name != spareName_) {
    return PlaceFileStem(spare_->Name, PlaceNameKind::Typed, FileNameUse::Dialog);
  }
  return PlaceFileStem(stationName_, PlaceNameKind::TableRow, FileNameUse::Dialog);
}

void PlaceController::ApplySavedPlace(int index) {
  const std::vector<SavedPlace>& places = settings_.Places();
  if (index < 0 || index >= static_cast<int>(places.size())) return;
  const SavedPlace place = places[static_cast<std::size_t>(index)];
  ApplyPlaceThroughSpareRow(place.Name, place.Place);
}

void PlaceController::EditSavedPlaces() {
  // The dialog starts from the places as saved now, also by another window.
  std::vector<std::string> problems;
  settings_.ReadPlaces(problems);
  ShowPlaces();
  errors_.Show(problems);
  const PlaceTexts typed = Typed();
  const PlaceSettings& settings = settings_.Settings();
  PlacesDialog dialog(
      settings_.Places(), {"", typed.Longitude, typed.Latitude, typed.Elevation},
      settings.Start == StartPlace::Saved ? settings.StartName : std::string(),
      [this](QWidget* parent, const QString& text) {
        return services_.Confirm && services_.Confirm(parent, kBoxCaption, text);
      },
      window_);
  if (services_.RunDialog) services_.RunDialog(dialog);
  const int applied = dialog.AppliedIndex();
  if (dialog.Changed()) {
    // The change from the places as this window knows them, merged into what the file holds now.
    std::vector<std::string> saveProblems;
    settings_.SavePlaces(dialog.Places(), saveProblems);
    ShowPlaces();
    errors_.Show(saveProblems);
  }
  if (dialog.StartChanged()) {
    if (!dialog.StartName().empty()) {
      SetStartPlace(StartPlace::Saved, dialog.StartName());
    } else if (settings.Start == StartPlace::Saved) {
      SetStartPlace(StartPlace::Designed, {});
    }
  }
  if (applied >= 0) {
    const SavedPlace& place = dialog.Places()[static_cast<std::size_t>(applied)];
    ApplyPlaceThroughSpareRow(place.Name, place.Place);
  }
}

void PlaceController::SetStartPlace(StartPlace start, const std::string& savedName) {
  PlaceSettings& settings = settings_.Settings();
  settings.Start = start;
  settings.StartName = start == StartPlace::Saved ? savedName : std::string();
  ShowPlaces();
  settings_.Save();
}

void PlaceController::RememberUsedPlace() {
  PlaceSettings& settings = settings_.Settings();
  settings.LastRow = controls_.ComboBox1->currentIndex();
  settings.LastName = settings.LastRow == kSpareStation ? stationName_ : std::string();
  settings.LastPlace = Typed();
}

PlaceTexts PlaceController::OwnPlaceOfSelection() const {
  const int row = controls_.ComboBox1->currentIndex();
  if (row == kSpareStation && spare_) return spare_->Place;
  return StationPlaceTexts(stationTable_, row, commandLinePlace_);
}

void PlaceController::ApplyPlaceThroughSpareRow(const std::string& name, const PlaceTexts& place) {
  spare_ = SavedPlace{name, place};
  spareIsMunicipality_ = false;
  SetSpareRowName(name);
  {
    const QSignalBlocker blocker(controls_.ComboBox1);
    controls_.ComboBox1->setCurrentIndex(kSpareStation);
  }
  stationName_ = name;
  controls_.Memo4->setText(QtText(place.Longitude));
  controls_.Memo5->setText(QtText(place.Latitude));
  controls_.Memo6->setText(QtText(place.Elevation));
  ShowNearestOffice();
}

void PlaceController::SetSpareRowName(const std::string& name) {
  stationTable_[kSpareStation].Name = name;
  controls_.ComboBox1->setItemText(kSpareStation, QtText(name));
  if (controls_.ComboBox1->currentIndex() == kSpareStation) stationName_ = name;
}

void PlaceController::ShowPlaces() { placeMenus_->Show(settings_.Places(), settings_.Settings()); }

void PlaceController::FindMunicipality() {
  const MunicipalityTable* table = Municipalities();
  if (table == nullptr) {
    throw FileError(municipalitiesProblem_ +
                    "\n市区町村からは探せません。経緯・緯度の入力と登録地はこれまでどおり使えます。");
  }
  MunicipalitySearch search(*table, window_);
  if (!services_.RunDialog || !services_.RunDialog(search) || search.Chosen() == nullptr) return;
  const SavedPlace place{search.Chosen()->PlainName, MunicipalityPlaceTexts(*search.Chosen())};
  ApplyPlaceThroughSpareRow(place.Name, place.Place);
  spareIsMunicipality_ = true;
  if (search.KeepAsSavedPlace()) KeepAsSavedPlace(place);
}

std::string PlaceController::NearestOffice(const PlaceTexts& typed) {
  const MunicipalityTable* table = Municipalities();
  if (table == nullptr) return {};
  const std::optional<NearestMunicipality> nearest = NearestToPlace(*table, typed);
  return nearest ? NearestOfficeNote(*nearest) : std::string();
}

const MunicipalityTable* PlaceController::Municipalities() {
  if (!municipalities_ && municipalitiesProblem_.empty()) {
    try {
      municipalities_ = services_.Municipalities ? services_.Municipalities() : BuiltInMunicipalityTable();
    } catch (const FileError& error) {
      municipalitiesProblem_ = error.what();
    }
  }
  return municipalities_ ? &*municipalities_ : nullptr;
}

void PlaceController::ShowNearestOffice() { controls_.ComboBox1->setToolTip(QtText(NearestOffice(Typed()))); }

void PlaceController::KeepAsSavedPlace(const SavedPlace& place) {
  const PlaceEntryCheck check =
      CheckPlaceEntry({place.Name, place.Place.Longitude, place.Place.Latitude, place.Place.Elevation});
  std::vector<std::string> problems = check.Problems;
  if (problems.empty()) {
    // Into the places as saved now, also by another window.
    settings_.ReadPlaces(problems);
    std::vector<SavedPlace> places = settings_.Places();
    const auto same = std::find_if(places.begin(), places.end(),
                                   [&](const SavedPlace& saved) { return saved.Name == check.Place.Name; });
    const QString question =
        QStringLiteral("登録地「%1」はすでにあります。置き換えますか？").arg(QtText(check.Place.Name));
    if (same == places.end()) {
      places.push_back(check.Place);
      settings_.SavePlaces(places, problems);
    } else if (!SamePlace(same->Place, check.Place.Place) && services_.Confirm &&
               services_.Confirm(window_, kBoxCaption, question)) {
      same->Place = check.Place.Place;
      settings_.SavePlaces(places, problems);
    }
    ShowPlaces();
  }
  errors_.Show(problems);
}

}  // namespace nuvelo
