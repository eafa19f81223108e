#include "almanac/saved_places.h"

#include <cstdio>
#include <exception>

#include "almanac/angle_text.h"
#include "core/number_text.h"
#include "core/observer_geometry.h"
#include "text/shift_jis.h"

namespace nuvelo {

namespace {

constexpr std::string_view kPlacesComment =
    "# nuvelo 登録地: 名前<TAB>東経（度）<TAB>北緯（度）<TAB>標高（ｍ）、世界測地系\n";
constexpr std::string_view kSettingsComment = "# nuvelo の設定\n";

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "　";
  for (;;) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
    } else if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  for (;;) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
    } else if (text.ends_with(kIdeographicSpace)) {
      text.remove_suffix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  return std::string(text);
}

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

std::string AngleProblem(const char* field, const std::string& text) {
  return std::string(field) + "の「" + text +
         "」は角度として読めません。10 進の度（35.6575）か度分秒（35°39′27″、35 39 "
         "27、35度39分27秒）で入力してください。";
}

std::string LineText(int line) { return std::to_string(line) + " 行目"; }

}  // namespace

PlaceEntryCheck CheckPlaceEntry(const PlaceEntry& entry) {
  PlaceEntryCheck check;
  std::vector<std::string>& problems = check.Problems;

  const std::string name = Trimmed(entry.Name);
  const int length = Utf8Length(name);
  if (name.empty()) {
    problems.push_back("名前が空です。登録地の名前を入力してください。");
  } else if (length < 0 || name.find_first_of("\t\r\n") != std::string::npos) {
    problems.push_back("名前の「" + name + "」にはタブや改行など使えない文字があります。");
  } else if (length > kSavedPlaceNameLength) {
    problems.push_back("名前の「" + name + "」は " + std::to_string(length) + " 文字です。" +
                       std::to_string(kSavedPlaceNameLength) + " 文字以内にしてください。");
  } else {
    try {
      ToShiftJis(name);
    } catch (const std::exception&) {
      problems.push_back("名前の「" + name + "」にはファイル名に使えない文字（絵文字など）があります。");
    }
  }

  const std::string longitudeText = Trimmed(entry.Longitude);
  const std::optional<double> longitude = ParseAngleText(longitudeText);
  if (!longitude) {
    problems.push_back(AngleProblem("東経（度）", longitudeText));
  } else if (*longitude < -180.0 || *longitude > 180.0) {
    problems.push_back("東経（度）の「" + longitudeText + "」は -180 から 180 の範囲にありません。");
  }

  const std::string latitudeText = Trimmed(entry.Latitude);
  const std::optional<double> latitude = ParseAngleText(latitudeText);
  if (!latitude) {
    problems.push_back(AngleProblem("北緯（度）", latitudeText));
  } else if (*latitude < -90.0 || *latitude > 90.0) {
    problems.push_back("北緯（度）の「" + latitudeText + "」は -90 から 90 の範囲にありません。");
  } else {
    // The computation runs on the Tokyo datum; a latitude the conversion moves beyond a pole is refused
    // as the place fields refuse it.
    const TokyoDatumPlace tokyo = ToTokyoDatum(longitude.value_or(0.0), *latitude);
    if (tokyo.Latitude < -90.0 || tokyo.Latitude > 90.0) {
      problems.push_back("北緯（度）の「" + latitudeText + "」は日本測地系に換算すると -90 から 90 の範囲を超えます。");
    }
  }

  std::string elevationText = Trimmed(entry.Elevation);
  if (elevationText.ends_with("m") || elevationText.ends_with("ｍ")) {
    elevationText = Trimmed(elevationText.substr(0, elevationText.size() - (elevationText.ends_with("m") ? 1 : 3)));
  }
  const std::optional<double> elevation = elevationText.empty() ? std::optional<double>(0.0) : Number(elevationText);
  if (!elevation) {
    problems.push_back("標高（ｍ）の「" + Trimmed(entry.Elevation) + "」は数値ではありません。");
  } else if (*elevation < 0.0) {
    problems.push_back("標高（ｍ）の「" + Trimmed(entry.Elevation) + "」は負の値です。0 以上で指定してください。");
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

std::string FormatSavedPlaces(const std::vector<SavedPlace>& places) {
  std::string text(kPlacesComment);
  for (const SavedPlace& place : places) {
    text +=
        place.Name + '\t' + place.Place.Longitude + '\t' + place.Place.Latitude + '\t' + place.Place.Elevation + '\n';
  }
  return text;
}

SavedPlacesRead ParseSavedPlaces(std::string_view text) {
  SavedPlacesRead read;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (Utf8Length(text) < 0) {
    read.Problems.push_back("登録地のファイルは UTF-8 のテキストではありません。");
    return read;
  }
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
    bool twice = false;
    for (const SavedPlace& earlier : read.Places) twice = twice || earlier.Name == check.Place.Name;
    if (twice) {
      read.Problems.push_back(LineText(number) + "：名前「" + check.Place.Name + "」は前の行にもあります。");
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
      read.Problems.push_back(LineText(number) + "：" + key + " の値「" + value + "」は使えません。");
    };
    const auto flag = [&](bool& target) {
      if (value == "0" || value == "1") {
        target = value == "1";
      } else {
        bad();
      }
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
      s.StartName = value;
    } else if (key == "last_row") {
      const std::optional<double> row = Number(value);
      if (row && *row >= 0 && *row < kStationCount && *row == static_cast<int>(*row)) {
        s.LastRow = static_cast<int>(*row);
      } else {
        bad();
      }
    } else if (key == "last_name") {
      s.LastName = value;
    } else if (key == "last_longitude") {
      s.LastPlace.Longitude = value;
    } else if (key == "last_latitude") {
      s.LastPlace.Latitude = value;
    } else if (key == "last_elevation") {
      s.LastPlace.Elevation = value;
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
    } else if (key == "last_folder") {
      s.LastFolder = value;
    }
  }
  return read;
}

}  // namespace nuvelo
