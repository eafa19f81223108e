#include "municipalities/municipality_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <numeric>
#include <utility>

#include "core/angles.h"
#include "core/errors.h"
#include "core/geodesic.h"
#include "municipalities/prefectures.h"
#include "text/utf8.h"

namespace nuvelo {

namespace {

constexpr std::string_view kHeader = "lgcode,prefecture,municipality,kana,latitude,longitude";
// Where an office of Japan can lie, degrees: wider than the land from 与那国 to 南鳥島 and 稚内.
constexpr double kSouthmost = 20.0;
constexpr double kNorthmost = 46.0;
constexpr double kWestmost = 122.0;
constexpr double kEastmost = 154.0;

[[noreturn]] void Damaged(std::size_t line, const std::string& what) {
  throw FileError("市区町村の表の " + std::to_string(line) + " 行目が読めません: " + what + "。");
}

[[noreturn]] void MissingHeader() { Damaged(1, "見出し行 \"" + std::string(kHeader) + "\" がありません"); }

std::string Quoted(std::string_view text) { return "\"" + ShortenedText(text) + "\""; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// The code's check digit: 11 less the weighted sum of the first five digits (weights 6 to 2) modulo 11,
// its last decimal digit.
bool CheckDigitAgrees(std::string_view code) {
  int sum = 0;
  for (int i = 0; i < 5; ++i) sum += (code[i] - '0') * (6 - i);
  return (11 - sum % 11) % 10 == code[5] - '0';
}

bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> endings) {
  return std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) { return text.ends_with(ending); });
}

bool IsHiraganaOnly(std::string_view text) {
  // Every hiragana, ぁ (E3 81 81) to ゖ (E3 82 96), is three bytes starting E3 81 or E3 82.
  if (text.empty() || text.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    const bool hiragana = lead == 0xE3 && ((second == 0x81 && third >= 0x81) || (second == 0x82 && third <= 0x96));
    if (!hiragana) return false;
  }
  return true;
}

double Degrees(std::string_view text, double lowest, double highest, const char* what, std::size_t line) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= lowest && value <= highest)) {
    char range[40];
    std::snprintf(range, sizeof range, "%g〜%g°", lowest, highest);
    Damaged(line, std::string(what) + " " + Quoted(text) + " が " + range + " の数ではありません");
  }
  return value;
}

Municipality ReadRow(std::string_view line, std::size_t number) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 6) Damaged(number, "項目が 6 つではなく " + std::to_string(fields.size()) + " つあります");
  const std::string_view code = fields[0];
  if (code.size() != 6 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Damaged(number, "団体コード " + Quoted(code) + " が 6 桁の数字ではありません");
  }
  if (!CheckDigitAgrees(code)) Damaged(number, "団体コード " + Quoted(code) + " の検査数字が合いません");
  const int prefectureCode = (code[0] - '0') * 10 + (code[1] - '0');
  if (prefectureCode < 1 || prefectureCode > static_cast<int>(kPrefectures.size())) {
    Damaged(number, "団体コード " + Quoted(code) + " の都道府県コードがありません");
  }
  const std::string_view prefecture = kPrefectures[prefectureCode - 1].Name;
  if (fields[1] != prefecture) {
    Damaged(number,
            "都道府県 " + Quoted(fields[1]) + " が団体コードの都道府県（" + std::string(prefecture) + "）と違います");
  }
  const std::string_view name = fields[2];
  const std::string_view reading = fields[3];
  const std::size_t blank = name.find(' ');
  const bool ward = blank != std::string_view::npos;
  const bool named = ward ? name.find(' ', blank + 1) == std::string_view::npos &&
                                name.substr(0, blank).ends_with("市") && name.ends_with("区") &&
                                blank + 1 < name.size() - 3
                          : !name.empty() && EndsWithAny(name, {"市", "区", "町", "村"}) && name.size() > 3;
  if (!named) Damaged(number, "名前 " + Quoted(name) + " が市・区・町・村の名前（区は「市 区」）ではありません");
  const std::size_t readingBlank = reading.find(' ');
  const bool read = ward ? readingBlank != std::string_view::npos && IsHiraganaOnly(reading.substr(0, readingBlank)) &&
                               IsHiraganaOnly(reading.substr(readingBlank + 1))
                         : IsHiraganaOnly(reading);
  if (!read) Damaged(number, "読み " + Quoted(reading) + " がひらがな（区は「市 区」）ではありません");

  Municipality row;
  row.Code = code;
  row.PrefectureCode = prefectureCode;
  row.Prefecture = prefecture;
  row.Name = name;
  row.Reading = reading;
  row.Latitude = Degrees(fields[4], kSouthmost, kNorthmost, "緯度", number);
  row.Longitude = Degrees(fields[5], kWestmost, kEastmost, "経度", number);
  if (ward) {
    row.PlainName = std::string(name.substr(0, blank)) + std::string(name.substr(blank + 1));
    row.DisplayText = std::string(name.substr(blank + 1)) + "（" + std::string(name.substr(0, blank)) + "・" +
                      std::string(prefecture) + "）";
  } else {
    row.PlainName = name;
    row.DisplayText = std::string(name) + "（" + std::string(prefecture) + "）";
  }
  return row;
}

}  // namespace

MunicipalityTable ReadMunicipalityTable(std::string_view csvText) {
  if (csvText.starts_with("\xEF\xBB\xBF")) csvText.remove_prefix(3);  // a byte-order mark
  std::vector<Municipality> rows;
  std::vector<std::size_t> lineNumbers;
  rows.reserve(std::count(csvText.begin(), csvText.end(), '\n'));
  lineNumbers.reserve(rows.capacity());
  std::size_t number = 0;
  for (std::size_t start = 0; start < csvText.size();) {
    const std::size_t end = std::min(csvText.find('\n', start), csvText.size());
    std::string_view line = csvText.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!IsValidUtf8(line)) Damaged(number, "UTF-8 でない文字があります");
    if (number == 1) {
      if (line != kHeader) MissingHeader();
      continue;
    }
    if (line.empty()) continue;
    rows.push_back(ReadRow(line, number));
    lineNumbers.push_back(number);
  }
  if (number == 0) MissingHeader();
  if (rows.empty()) throw FileError("市区町村の表に行がありません。");
  if (rows.size() > std::numeric_limits<std::uint16_t>::max()) throw FileError("市区町村の表の行が多すぎます。");

  const auto byCode = [&](std::size_t a, std::size_t b) { return rows[a].Code < rows[b].Code; };
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  const bool inOrder = std::is_sorted(order.begin(), order.end(), byCode);
  if (!inOrder) std::stable_sort(order.begin(), order.end(), byCode);
  for (std::size_t k = 1; k < order.size(); ++k) {
    // The stable sort keeps the earlier line first.
    if (rows[order[k]].Code == rows[order[k - 1]].Code) {
      Damaged(lineNumbers[order[k]], "団体コード " + rows[order[k]].Code + " は " +
                                         std::to_string(lineNumbers[order[k - 1]]) + " 行目と同じです");
    }
  }
  if (inOrder) return MunicipalityTable(std::move(rows));
  std::vector<Municipality> sorted;
  sorted.reserve(rows.size());
  for (std::size_t k : order) sorted.push_back(std::move(rows[k]));
  return MunicipalityTable(std::move(sorted));
}

MunicipalityTable BuiltInMunicipalityTable() { return ReadMunicipalityTable(BuiltInMunicipalityCsv()); }

namespace {

// A point of the earth as a point of the unit sphere, its geodetic latitude taken as the sphere's.
std::array<double, 3> UnitVector(double latitude, double longitude) {
  const double phi = latitude * kRadiansPerDegree;
  const double lambda = longitude * kRadiansPerDegree;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

}  // namespace

MunicipalityTable::MunicipalityTable(std::vector<Municipality> rows) : rows_(std::move(rows)) {
  unitVectors_.reserve(rows_.size());
  for (const Municipality& row : rows_) unitVectors_.push_back(UnitVector(row.Latitude, row.Longitude));
  BuildSearchKeys();
}

NearestMunicipality MunicipalityTable::Nearest(double latitude, double longitude) const {
  CheckWorldPoint(latitude, longitude);
  const std::array<double, 3> point = UnitVector(latitude, longitude);
  // First the offices by the chord to them on the unit sphere: the ellipsoid's lengths are those of a
  // sphere of the equator's radius times 0.9933 to 1.0034 in every direction, so the nearest office on
  // the ellipsoid lies within 1.0102 times the nearest angle on the sphere. Only the offices within
  // 1.02 times it are measured on the ellipsoid.
  std::vector<double> chords(rows_.size());
  double nearestChord = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const double dx = unitVectors_[i][0] - point[0];
    const double dy = unitVectors_[i][1] - point[1];
    const double dz = unitVectors_[i][2] - point[2];
    chords[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
    nearestChord = std::min(nearestChord, chords[i]);
  }
  const double widestAngle = 2.0 * std::asin(std::min(1.0, nearestChord / 2.0)) * 1.02 + 1e-9;
  const double widestChord =
      widestAngle < std::numbers::pi ? 2.0 * std::sin(widestAngle / 2.0) : std::numeric_limits<double>::infinity();
  NearestMunicipality nearest{nullptr, std::numeric_limits<double>::infinity()};
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (chords[i] > widestChord) continue;
    const double metres =
        WorldGeodesicBetween(latitude, longitude, rows_[i].Latitude, rows_[i].Longitude).DistanceMetres;
    if (metres / 1000.0 < nearest.DistanceKm) nearest = {&rows_[i], metres / 1000.0};
  }
  return nearest;
}

const Municipality* ChosenMunicipality(const std::vector<MunicipalityMatch>& matches) {
  const auto exact = std::count_if(matches.begin(), matches.end(), [](const MunicipalityMatch& m) { return m.Exact; });
  if (exact == 1) return matches.front().Row;  // the exact ones come first
  if (exact == 0 && matches.size() == 1) return matches.front().Row;
  return nullptr;
}

std::string OfficeDistanceText(const Municipality& municipality, double distanceKm) {
  const bool cityOrWard = municipality.PlainName.ends_with("市") || municipality.PlainName.ends_with("区");
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1f", distanceKm);
  return municipality.PlainName + (cityOrWard ? "役所" : "役場") + "から " + distance + " km";
}

}  // namespace nuvelo
