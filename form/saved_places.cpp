#include "form/saved_places.h"

#include <cstdio>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "core/observer_geometry.h"
#include "text/angle_text.h"
#include "text/number_text.h"
#include "text/shift_jis.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace nuvelo {

namespace {

constexpr std::string_view kPlacesComment =
    "# nuvelo 登録地: 名前<TAB>東経（度）<TAB>北緯（度）<TAB>標高（ｍ）、世界測地系\n";
constexpr std::string_view kTargetsComment =
    "# nuvelo 目標: 名前<TAB>東経（度）<TAB>北緯（度）<TAB>標高（ｍ）、世界測地系\n";
constexpr std::string_view kSettingsComment = "# nuvelo の設定\n";

std::string Trimmed(std::string_view text) { return std::string(Trim(text, Blanks::WithIdeographic)); }

// The number of characters of UTF-8 text, or -1 when it is not UTF-8.
int Utf8Length(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return -1;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return -1;
    }
    i += static_cast<std::size_t>(length);
    ++count;
  }
  return count;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<double> Number(std::string_view text) {
  try {
    return ParseNumber(text, "");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A text as a message quotes it: at most kQuotedCharacters characters.
std::string Quoted(std::string_view text) { return "「" + ShortenedText(text) + "」"; }

// A name without its blanks, ASCII and full-width, as names are compared with the built-in places.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
    } else if (text.substr(i).starts_with("　")) {
      i += std::string_view("　").size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The names of the built-in places without their blanks ("東京", "予備").
bool IsBuiltInName(std::string_view name) {
  static const std::unordered_set<std::string> kNames = [] {
    std::unordered_set<std::string> names;
    for (const StationRow& row : StationTable()) names.insert(WithoutBlanks(row.Name));
    return names;
  }();
  return kNames.contains(WithoutBlanks(name));
}

// True when the text holds a control character (U+0000 to U+001F, U+007F): a tab or a line break
// would break the files' lines, and none of them shows as a character.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The problem of a name that a file or a field gives (blanks around it already gone), if any: not
// UTF-8, a control character, too long, or a character without a Shift-JIS form.
std::optional<std::string> NameTextProblem(const std::string& name, const char* field) {
  const int length = Utf8Length(name);
  if (length < 0 || HasControlCharacter(name)) {
    return std::string(field) + "の" + Quoted(name) + "にはタブや改行など使えない文字があります。";
  }
  if (length > kSavedPlaceNameLength) {
    return std::string(field) + "の" + Quoted(name) + "は " + std::to_string(length) + " 文字です。" +
           std::to_string(kSavedPlaceNameLength) + " 文字以内にしてください。";
  }
  try {
    ToShiftJis(name);
  } catch (const std::exception&) {
    return std::string(field) + "の" + Quoted(name) + "にはファイル名に使えない文字（絵文字など）があります。";
  }
  return std::nullopt;
}

std::string AngleProblem(const char* field, const std::string& text) {
  return std::string(field) + "の" + Quoted(text) +
         "は角度として読めません。10 進の度（35.6575）か度分秒（35°39′27″、35 39 "
         "27、35度39分27秒）で入力してください。";
}

std::string LineText(int line) { return std::to_string(line) + " 行目"; }

}  // namespace

PlaceEntryCheck CheckPlaceEntry(const PlaceEntry& entry) {
  PlaceEntryCheck check;
  std::vector<std::string>& problems = check.Problems;

  const std::string name = Trimmed(entry.Name);
  if (name.empty()) {
    problems.push_back("名前が空です。登録地の名前を入力してください。");
  } else if (const std::optional<std::string> problem = NameTextProblem(name, "名前")) {
    problems.push_back(*problem);
  } else if (IsBuiltInName(name)) {
    problems.push_back("名前の" + Quoted(name) + "は組み込みの観測地の名前です。別の名前にしてください。");
  }

  const std::string longitudeText = Trimmed(entry.Longitude);
  const std::optional<double> longitude = ParseAngleText(longitudeText);
  if (!longitude) {
    problems.push_back(AngleProblem("東経（度）", longitudeText));
  } else if (*longitude < -180.0 || *longitude > 180.0) {
    problems.push_back("東経（度）の" + Quoted(longitudeText) + "は -180 から 180 の範囲にありません。");
  }

  const std::string latitudeText = Trimmed(entry.Latitude);
  const std::optional<double> latitude = ParseAngleText(latitudeText);
  if (!latitude) {
    problems.push_back(AngleProblem("北緯（度）", latitudeText));
  } else if (*latitude < -90.0 || *latitude > 90.0) {
    problems.push_back("北緯（度）の" + Quoted(latitudeText) + "は -90 から 90 の範囲にありません。");
  } else {
    // The computation runs on the Tokyo datum; a latitude the conversion moves beyond a pole is refused
    // as the place fields refuse it.
    const TokyoDatumPlace tokyo = ToTokyoDatum(longitude.value_or(0.0), *latitude);
    if (tokyo.Latitude < -90.0 || tokyo.Latitude > 90.0) {
      problems.push_back("北緯（度）の" + Quoted(latitudeText) +
                         "は日本測地系に換算すると -90 から 90 の範囲を超えます。");
    }
  }

  // An empty elevation is sea level.
  const std::string elevationText = Trimmed(entry.Elevation);
  const std::optional<double> elevation =
      elevationText.empty() ? std::optional<double>(0.0) : ParseElevationText(elevationText);
  if (!elevation) {
    problems.push_back("標高（ｍ）の" + Quoted(elevationText) + "は数値ではありません。");
  } else if (*elevation < 0.0) {
    problems.push_back("標高（ｍ）の" + Quoted(elevationText) + "は負の値です。0 以上で指定してください。");
  }

  if (problems.empty()) {
    check.Place.Name = name;
    check.Place.Place = {DecimalDegreesText(*longitude), DecimalDegreesText(*latitude), GeneralDecimalText(*elevation)};
  }
  return check;
}

bool SamePlace(const PlaceTexts& a, const PlaceTexts& b) {
  const auto same = [](const std::string& x, const std::string& y) {
    const std::string tx = Trimmed(x);
    const std::string ty = Trimmed(y);
    if (tx == ty) return true;
    const std::optional<double> nx = Number(tx);
    const std::optional<double> ny = Number(ty);
    return nx && ny && *nx == *ny;
  };
  return same(a.Longitude, b.Longitude) && same(a.Latitude, b.Latitude) && same(a.Elevation, b.Elevation);
}

std::string FormatSavedPlaces(const std::vector<SavedPlace>& places, SavedList list) {
  std::string text(list == SavedList::Places ? kPlacesComment : kTargetsComment);
  for (const SavedPlace& place : places) {
    text +=
        place.Name + '\t' + place.Place.Longitude + '\t' + place.Place.Latitude + '\t' + place.Place.Elevation + '\n';
  }
  return text;
}

SavedPlacesRead ParseSavedPlaces(std::string_view text, SavedList list) {
  SavedPlacesRead read;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (Utf8Length(text) < 0) {
    read.Problems.push_back(std::string(list == SavedList::Places ? "登録地" : "目標") +
                            "のファイルは UTF-8 のテキストではありません。");
    return read;
  }
  std::unordered_set<std::string> names;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (Trimmed(line).empty() || line.starts_with('#')) continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4) {
      read.Problems.push_back(LineText(number) + "：名前・東経・北緯・標高の 4 項目がタブで区切られていません。");
      continue;
    }
    const PlaceEntryCheck check = CheckPlaceEntry(
        {std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
    if (!check.Problems.empty()) {
      read.Problems.push_back(LineText(number) + "：" + check.Problems.front());
      continue;
    }
    if (!names.insert(check.Place.Name).second) {
      read.Problems.push_back(LineText(number) + "：名前" + Quoted(check.Place.Name) + "は前の行にもあります。");
      continue;
    }
    read.Places.push_back(check.Place);
  }
  return read;
}

namespace {

const char* StartPlaceKey(StartPlace start) {
  switch (start) {
    case StartPlace::Designed: return "designed";
    case StartPlace::Last: return "last";
    case StartPlace::Saved: return "saved";
  }
  return "designed";
}

bool SameSavedPlace(const SavedPlace& a, const SavedPlace& b) {
  return a.Name == b.Name && a.Place.Longitude == b.Place.Longitude && a.Place.Latitude == b.Place.Latitude &&
         a.Place.Elevation == b.Place.Elevation;
}

}  // namespace

std::string FormatPlaceSettings(const PlaceSettings& s) {
  std::string text(kSettingsComment);
  const auto line = [&](const char* key, const std::string& value) { text += std::string(key) + '=' + value + '\n'; };
  line("start_place", StartPlaceKey(s.Start));
  line("start_name", s.StartName);
  line("last_row", std::to_string(s.LastRow));
  line("last_name", s.LastName);
  line("last_longitude", s.LastPlace.Longitude);
  line("last_latitude", s.LastPlace.Latitude);
  line("last_elevation", s.LastPlace.Elevation);
  line("remember_options", s.RememberOptions ? "1" : "0");
  line("moon_age_hour", GeneralDecimalText(s.MoonAgeHour));
  line("decimals", s.Decimals ? "1" : "0");
  line("compute_today", s.ComputeToday ? "1" : "0");
  line("calendar_rekichu", s.ShowRekichu ? "1" : "0");
  line("last_folder", s.LastFolder);
  return text;
}

PlaceSettingsRead ParsePlaceSettings(std::string_view text) {
  PlaceSettingsRead read;
  PlaceSettings& s = read.Settings;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (Utf8Length(text) < 0) {
    read.Problems.push_back("設定のファイルは UTF-8 のテキストではありません。");
    return read;
  }
  // The last place is checked as the place fields check what is typed into them; one bad field drops
  // the whole place, which the start then leaves out.
  bool lastPlaceBad = false;
  double lastLongitude = 0.0;
  double lastLatitude = 0.0;
  int latitudeLine = 0;  // the line of a usable latitude, 0 without one
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (Trimmed(line).empty() || line.starts_with('#')) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      read.Problems.push_back(LineText(number) + "：「項目=値」の形ではありません。");
      continue;
    }
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    const auto bad = [&] {
      read.Problems.push_back(LineText(number) + "：" + ShortenedText(key) + " の値" + Quoted(value) +
                              "は使えません。");
    };
    const auto flag = [&](bool& target) {
      if (value == "0" || value == "1") {
        target = value == "1";
      } else {
        bad();
      }
    };
    const auto name = [&](std::string& target) {
      if (NameTextProblem(Trimmed(value), "")) {
        bad();
      } else {
        target = value;
      }
    };
    // An empty field is no last place yet.
    const auto angle = [&](std::string& target, double& degrees, double limit) {
      if (Trimmed(value).empty()) return false;
      const std::optional<double> read = ParseAngleText(value);
      if (read && *read >= -limit && *read <= limit) {
        target = value;
        degrees = *read;
        return true;
      }
      lastPlaceBad = true;
      bad();
      return false;
    };
    if (key == "start_place") {
      if (value == "designed") {
        s.Start = StartPlace::Designed;
      } else if (value == "last") {
        s.Start = StartPlace::Last;
      } else if (value == "saved") {
        s.Start = StartPlace::Saved;
      } else {
        bad();
      }
    } else if (key == "start_name") {
      name(s.StartName);
    } else if (key == "last_row") {
      const std::optional<double> row = Number(value);
      if (row && *row >= 0 && *row < kStationCount && *row == static_cast<int>(*row)) {
        s.LastRow = static_cast<int>(*row);
      } else {
        bad();
      }
    } else if (key == "last_name") {
      name(s.LastName);
    } else if (key == "last_longitude") {
      angle(s.LastPlace.Longitude, lastLongitude, 180.0);
    } else if (key == "last_latitude") {
      latitudeLine = angle(s.LastPlace.Latitude, lastLatitude, 90.0) ? number : 0;
    } else if (key == "last_elevation") {
      if (Trimmed(value).empty()) continue;
      const std::optional<double> metres = ParseElevationText(value);
      if (metres && *metres >= 0.0) {
        s.LastPlace.Elevation = value;
      } else {
        lastPlaceBad = true;
        bad();
      }
    } else if (key == "remember_options") {
      flag(s.RememberOptions);
    } else if (key == "moon_age_hour") {
      const std::optional<double> hour = Number(value);
      if (hour && (*hour == 0 || *hour == 6 || *hour == 12 || *hour == 18)) {
        s.MoonAgeHour = *hour;
      } else {
        bad();
      }
    } else if (key == "decimals") {
      flag(s.Decimals);
    } else if (key == "compute_today") {
      flag(s.ComputeToday);
    } else if (key == "calendar_rekichu") {
      flag(s.ShowRekichu);
    } else if (key == "last_folder") {
      s.LastFolder = value;
    }
  }
  // A latitude that the datum conversion moves beyond a pole is refused as the place fields refuse it.
  if (latitudeLine > 0) {
    const double tokyoLatitude = ToTokyoDatum(lastLongitude, lastLatitude).Latitude;
    if (tokyoLatitude < -90.0 || tokyoLatitude > 90.0) {
      read.Problems.push_back(LineText(latitudeLine) + "：last_latitude の値" + Quoted(s.LastPlace.Latitude) +
                              "は使えません。");
      lastPlaceBad = true;
    }
  }
  if (lastPlaceBad) {
    s.LastName.clear();
    s.LastPlace = {};
  }
  return read;
}

std::vector<SavedPlace> MergeSavedPlaces(const std::vector<SavedPlace>& onDisk, const std::vector<SavedPlace>& before,
                                         const std::vector<SavedPlace>& after) {
  std::unordered_map<std::string_view, const SavedPlace*> known;
  known.reserve(before.size());
  for (const SavedPlace& place : before) known.emplace(place.Name, &place);
  std::unordered_map<std::string_view, const SavedPlace*> saved;
  saved.reserve(onDisk.size());
  for (const SavedPlace& place : onDisk) saved.emplace(place.Name, &place);

  std::vector<SavedPlace> merged;
  merged.reserve(after.size() + onDisk.size());
  std::unordered_set<std::string_view> kept;
  kept.reserve(after.size());
  for (const SavedPlace& place : after) {
    kept.insert(place.Name);
    const auto was = known.find(place.Name);
    if (was == known.end() || !SameSavedPlace(*was->second, place)) {
      merged.push_back(place);  // this window's new or changed place
      continue;
    }
    // A place this window left as it was: as the file has it now, or gone when it was deleted there.
    const auto now = saved.find(place.Name);
    if (now != saved.end()) merged.push_back(*now->second);
  }
  // Places saved elsewhere since this window read the file, in the file's order.
  for (const SavedPlace& place : onDisk) {
    if (!kept.contains(place.Name) && !known.contains(place.Name)) merged.push_back(place);
  }
  return merged;
}

PlaceSettings MergePlaceSettings(const PlaceSettings& onDisk, const PlaceSettings& before, const PlaceSettings& after) {
  PlaceSettings merged = onDisk;
  // Each choice as one: the start place with its name, the last place with its row, name and fields.
  if (after.Start != before.Start || after.StartName != before.StartName) {
    merged.Start = after.Start;
    merged.StartName = after.StartName;
  }
  if (after.LastRow != before.LastRow || after.LastName != before.LastName ||
      !SameSavedPlace({"", after.LastPlace}, {"", before.LastPlace})) {
    merged.LastRow = after.LastRow;
    merged.LastName = after.LastName;
    merged.LastPlace = after.LastPlace;
  }
  if (after.RememberOptions != before.RememberOptions) merged.RememberOptions = after.RememberOptions;
  if (after.MoonAgeHour != before.MoonAgeHour) merged.MoonAgeHour = after.MoonAgeHour;
  if (after.Decimals != before.Decimals) merged.Decimals = after.Decimals;
  if (after.ComputeToday != before.ComputeToday) merged.ComputeToday = after.ComputeToday;
  if (after.ShowRekichu != before.ShowRekichu) merged.ShowRekichu = after.ShowRekichu;
  if (after.LastFolder != before.LastFolder) merged.LastFolder = after.LastFolder;
  return merged;
}

}  // namespace nuvelo
