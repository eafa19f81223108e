#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/places.h"

namespace nuvelo {

// A place the user named and saved: its name as typed (UTF-8, up to kSavedPlaceNameLength
// characters, each with a Shift-JIS form so that the export file's name can carry it) and its place
// fields in world geodetic decimal degrees and metres, as the place fields take them.
struct SavedPlace {
  std::string Name;
  PlaceTexts Place;
};

inline constexpr int kSavedPlaceNameLength = 16;

// A place as typed in the place dialog: the angles in decimal degrees or in degrees, minutes and
// seconds (ParseAngleText), the elevation in metres.
struct PlaceEntry {
  std::string Name;
  std::string Longitude;
  std::string Latitude;
  std::string Elevation;
};

// The checked entry: the place with its angles in decimal degrees, and one Japanese message per
// problem, each naming its field and its text, in the order name, longitude, latitude, elevation.
// The place is usable only when Problems is empty.
struct PlaceEntryCheck {
  SavedPlace Place;
  std::vector<std::string> Problems;
};
PlaceEntryCheck CheckPlaceEntry(const PlaceEntry& entry);

// Whether two sets of place fields name the same place: the same texts without the blanks around
// them, or the same numbers ("35" and "35.0").
bool SamePlace(const PlaceTexts& a, const PlaceTexts& b);

// What a list of named points is: the saved places, or the planner's saved targets (目標), each a name
// with the world geodetic position and height of its top, kept in a file of the same form.
enum class SavedList { Places, Targets };

// The saved places file: UTF-8 text, a comment line, then one line per place with the name, the
// longitude, the latitude and the elevation separated by tabs. The targets' file differs only in its
// comment.
std::string FormatSavedPlaces(const std::vector<SavedPlace>& places, SavedList list = SavedList::Places);

// What a saved places file gives: every line that reads as a place, and one Japanese message per
// line that does not (with its line number), a name given twice, or text that is not UTF-8. A file
// with problems is damaged; the places read from it are still given.
struct SavedPlacesRead {
  std::vector<SavedPlace> Places;
  std::vector<std::string> Problems;
};
SavedPlacesRead ParseSavedPlaces(std::string_view text, SavedList list = SavedList::Places);

// Which place the window selects at start-up when no start-up parameters are given.
enum class StartPlace { Designed, Last, Saved };

// The window's remembered choices, kept in a small text file beside the saved places.
struct PlaceSettings {
  StartPlace Start = StartPlace::Designed;
  std::string StartName;  // the saved place taken at start-up with StartPlace::Saved
  // The last used place: the selector's row, the place's name and its fields.
  int LastRow = 0;
  std::string LastName;
  PlaceTexts LastPlace;
  // The moon-age hour and the decimals mode, taken at start-up with RememberOptions.
  bool RememberOptions = false;
  double MoonAgeHour = 12.0;
  bool Decimals = false;
  // Whether the window computes today at the start place when it opens; off as designed.
  bool ComputeToday = false;
  // Whether the month calendar shows the 暦注 (十二直, 二十八宿, 九星, 選日); on unless the user hides them.
  bool ShowRekichu = true;
  std::string LastFolder;  // the folder of the last file dialog, empty before the first
};

// "key=value" lines; keys this program does not know are passed over.
std::string FormatPlaceSettings(const PlaceSettings& settings);

// The settings a file gives, with one Japanese message per line whose value cannot be used (that
// value keeps its default). The last place's fields are checked as the place fields check typed
// text; one that cannot be used drops the whole last place.
struct PlaceSettingsRead {
  PlaceSettings Settings;
  std::vector<std::string> Problems;
};
PlaceSettingsRead ParsePlaceSettings(std::string_view text);

// Merging a window's change into the file another window may have saved since.
//
// MergeSavedPlaces: the places saved when a window that read `before` now has `after` and the file
// holds `onDisk`. The window's new and changed places (by name) are taken, its deleted ones left out;
// a place it left as it was is taken as the file has it now (changed or deleted there); places only
// the file knows follow in the file's order. The order is the window's. When both changed the same
// name, the window's place is taken. Linear in the number of places.
std::vector<SavedPlace> MergeSavedPlaces(const std::vector<SavedPlace>& onDisk, const std::vector<SavedPlace>& before,
                                         const std::vector<SavedPlace>& after);
// MergePlaceSettings: the file's settings with each choice the window changed from `before` to `after`
// taken from `after` (the start place with its name, and the last place with its row, name and fields,
// each as one choice).
PlaceSettings MergePlaceSettings(const PlaceSettings& onDisk, const PlaceSettings& before, const PlaceSettings& after);

}  // namespace nuvelo
