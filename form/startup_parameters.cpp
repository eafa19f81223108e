#include "form/startup_parameters.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

#include "core/errors.h"
#include "core/observer_geometry.h"
#include "text/number_text.h"
#include "text/shift_jis.h"
#include "text/trim.h"

namespace nuvelo {

namespace {

constexpr int kMaxParameters = 5;
const std::string kNotUsed = "このパラメータは使いません。";
const std::string kCoordinatesNotUsed = "経度・緯度・標高のパラメータは使いません。";

std::string Field(int position, const char* meaning) {
  return "コマンドラインの第" + std::to_string(position) + "パラメータ（" + meaning + "）";
}

std::string Quoted(const std::string& text) { return "「" + text + "」"; }

// The whole number written in `text`, blanks around it allowed.
std::optional<int> ParseInteger(const std::string& text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  const char* first = trimmed.data();
  const char* last = trimmed.data() + trimmed.size();
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
  int value = 0;
  const auto [stop, error] = std::from_chars(first, last, value);
  if (error != std::errc() || stop != last) return std::nullopt;
  return value;
}

std::string FourDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// The station index and name: parameters 1 and 2.
void ReadStation(const std::vector<std::string>& parameters, const StationTableRows& table, StartupParameters& read) {
  const int lastRow = static_cast<int>(table.size()) - 1;
  bool indexUsable = true;
  if (parameters.size() >= 1) {
    const std::string& text = parameters[0];
    const std::optional<int> index = ParseInteger(text);
    if (!index) {
      read.Problems.push_back(Field(1, "観測地の番号") + "の" + Quoted(text) + "は整数ではありません。" + kNotUsed);
      indexUsable = false;
    } else if (*index < 0 || *index > lastRow) {
      read.Problems.push_back(Field(1, "観測地の番号") + "の" + Quoted(text) + "は 0 から " + std::to_string(lastRow) +
                              " の範囲にありません。" + kNotUsed);
      indexUsable = false;
    } else {
      read.Place.StationIndex = *index;
    }
  }
  if (parameters.size() >= 2) {
    read.Place.PlaceName = parameters[1];
    if (read.Place.PlaceName.empty()) return;
    if (!indexUsable) {
      read.Problems.push_back(Field(2, "地名") + "の" + Quoted(read.Place.PlaceName) +
                              "は、観測地の番号が使えないので、どの観測地の名前にもなりません。" + kNotUsed);
      return;
    }
    try {
      ToShiftJis(read.Place.PlaceName);  // names the text as given when a character has no Shift-JIS form
      read.StationName = FitStationName(read.Place.PlaceName);
    } catch (const InputError& error) {
      read.Problems.push_back(Field(2, "地名") + "：" + error.what() + kNotUsed);
    }
  }
}

// The spare row's place: parameters 3 to 5, used only when every one of them that is given is usable.
void ReadCoordinates(const std::vector<std::string>& parameters, StartupParameters& read) {
  if (parameters.size() < 3) return;
  std::vector<std::string> problems;
  const auto given = [&](int position) { return parameters.size() >= static_cast<std::size_t>(position); };
  const auto text = [&](int position) { return Quoted(parameters[static_cast<std::size_t>(position) - 1]); };
  const auto number = [&](int position, const char* meaning) -> std::optional<double> {
    if (!given(position)) return std::nullopt;
    try {
      return ParseNumber(parameters[static_cast<std::size_t>(position) - 1], Field(position, meaning));
    } catch (const InputError& error) {
      problems.push_back(error.what());
      return std::nullopt;
    }
  };

  const std::optional<double> longitude = number(3, "経度");
  // 0 or less is how the spare row keeps its table coordinates; given on purpose, it is a mistake.
  if (longitude && !(*longitude > 0.0 && *longitude <= 180.0)) {
    problems.push_back(Field(3, "経度") + "の" + text(3) + "は 0 より大きく 180 以下の範囲にありません。");
  }
  const std::optional<double> latitude = number(4, "緯度");
  if (latitude) {
    if (*latitude < -90.0 || *latitude > 90.0) {
      problems.push_back(Field(4, "緯度") + "の" + text(4) + "は -90 から 90 の範囲にありません。");
    } else if (longitude) {
      // The computation works on the Tokyo datum, which moves a latitude close to a pole beyond it.
      const double tokyo = ToTokyoDatum(*longitude, *latitude).Latitude;
      if (tokyo < -90.0 || tokyo > 90.0) {
        problems.push_back(Field(4, "緯度") + "の" + text(4) + "は日本測地系に換算すると " + FourDecimals(tokyo) +
                           " 度になり、-90 から 90 の範囲を超えます。");
      }
    }
  }
  const std::optional<double> elevation = number(5, "標高");
  if (elevation && *elevation < 0.0) {
    problems.push_back(Field(5, "標高") + "の" + text(5) + "は負の値です。");
  }

  if (problems.empty()) {
    read.Place.Longitude = *longitude;
    read.Place.Latitude = latitude.value_or(0.0);
    read.Place.Elevation = elevation.value_or(0.0);
    return;
  }
  for (const std::string& problem : problems) read.Problems.push_back(problem + kCoordinatesNotUsed);
}

}  // namespace

StartupParameters ReadStartupParameters(const std::vector<std::string>& parameters, const StationTableRows& table) {
  StartupParameters read;
  ReadStation(parameters, table, read);
  ReadCoordinates(parameters, read);
  for (std::size_t i = kMaxParameters; i < parameters.size(); ++i) {
    read.Problems.push_back("コマンドラインの第" + std::to_string(i + 1) + "パラメータ" + Quoted(parameters[i]) +
                            "は使いません（パラメータは 5 つまでです）。");
  }
  return read;
}

}  // namespace nuvelo
