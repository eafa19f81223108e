#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "almanac/period_runs.h"
#include "form/saved_places.h"
#include "form/user_store.h"

namespace nuvelo {

class ErrorBox;

// The program's own folder in the user's configuration folder, where the saved places, the planner's
// saved targets and the settings are kept.
std::filesystem::path UserSettingsFolder();

// The saved places and the settings as this window knows them, kept in the program's folder of the
// user's configuration folder ($XDG_CONFIG_HOME/nuvelo, by default ~/.config/nuvelo) through a
// UserStore: read at start-up, and each change this window makes merged into the files as they are now,
// so that another window on the same folder loses nothing.
class SettingsStore {
 public:
  // `run`: the run whose moon-age hour and decimals mode the settings keep. Both must outlive this.
  SettingsStore(const RunState& run, const ErrorBox& errors);

  // Reads both files; their problems are added to `problems`.
  void Load(std::vector<std::string>& problems);
  // Reads the saved places as saved now, also by another window; a damaged file adds its problem.
  void ReadPlaces(std::vector<std::string>& problems);
  // Saves the change from the places as last read or saved to `places`, and keeps the places saved; a
  // damaged file adds its problem. Throws FileError when the folder or the file cannot be written.
  void SavePlaces(const std::vector<SavedPlace>& places, std::vector<std::string>& problems);
  // Saves the settings with the run's moon-age hour and decimals mode and the dialogs' folder: only the
  // choices this window changed, into the settings as saved now; nothing is written for a user who
  // changed nothing. What goes wrong is shown in the error box.
  void Save() noexcept;

  PlaceSettings& Settings() { return settings_; }
  const PlaceSettings& Settings() const { return settings_; }
  const std::vector<SavedPlace>& Places() const { return places_; }
  // Where every file dialog opens: the user's Documents folder, then the last folder chosen in any of
  // them (the chart window's included), kept in the settings.
  const std::shared_ptr<QString>& DialogFolder() const { return dialogFolder_; }
  // The folder for the next file dialog: the last one used, or the user's Documents folder.
  QString StartFolder() const;

 private:
  const RunState& run_;
  const ErrorBox& errors_;
  UserStore store_;
  std::vector<SavedPlace> places_;  // as saved when last read or written
  PlaceSettings settings_;
  PlaceSettings stored_;  // this window's settings as last read or written
  std::shared_ptr<QString> dialogFolder_ = std::make_shared<QString>();
};

}  // namespace nuvelo
