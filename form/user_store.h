#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "form/saved_places.h"

namespace nuvelo {

// The saved places ("places.txt"), the planner's saved targets ("targets.txt") and the settings
// ("settings.txt") in the user's settings folder, shared by every window that runs on that folder.
//
// Each read and each save of the two files holds one lock on the folder (flock on its file ".lock"),
// and a save merges: it reads the file as it is now, applies this window's change to it
// (MergeSavedPlaces, MergePlaceSettings) and replaces the file whole (ExportFile), so nothing another
// window saved in the meantime is lost. A file that is damaged is set aside whole under
// "<name>.damaged-<yyyyMMdd-HHmmss>", reported once, and what could be read of it is written back as a
// sound file.
class UserStore {
 public:
  explicit UserStore(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // What the two files hold now, with one Japanese message per file that is damaged (its path, where
  // it was set aside, its first problems and the count of the others) or cannot be read. Throws
  // nothing: what cannot be read keeps its defaults.
  struct Contents {
    std::vector<SavedPlace> Places;
    PlaceSettings Settings;
    std::vector<std::string> Problems;
  };
  Contents Read();
  // The saved places alone, as Read gives them.
  std::vector<SavedPlace> ReadPlaces(std::vector<std::string>& problems);

  // Saves this window's change of the places, from `before` (as it last read or saved them) to
  // `after`, into the file as it is now, and returns the places now saved. A damaged file found on the
  // way adds its message to `problems`. Throws FileError when the folder or the file cannot be written.
  std::vector<SavedPlace> SavePlaces(const std::vector<SavedPlace>& before, const std::vector<SavedPlace>& after,
                                     std::vector<std::string>& problems);
  // The planner's saved targets, read and saved as the places are.
  std::vector<SavedPlace> ReadTargets(std::vector<std::string>& problems);
  std::vector<SavedPlace> SaveTargets(const std::vector<SavedPlace>& before, const std::vector<SavedPlace>& after,
                                      std::vector<std::string>& problems);
  // The same for the settings; nothing is written when `after` changes nothing of `before`.
  void SaveSettings(const PlaceSettings& before, const PlaceSettings& after, std::vector<std::string>& problems);

 private:
  std::filesystem::path folder_;
};

}  // namespace nuvelo
