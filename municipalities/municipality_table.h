#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo {

// One municipality or ward of Japan, and where its office stands.
struct Municipality {
  std::string Code;        // the 6-digit local-government code, check digit included: "202029"
  int PrefectureCode = 0;  // 1 (北海道) to 47 (沖縄県), the code's first two digits
  std::string Prefecture;  // "長野県"
  std::string Name;        // as the table writes it: "松本市"; a ward with its city, "札幌市 中央区"
  std::string Reading;     // in hiragana, as the name: "まつもとし", "さっぽろし ちゅうおうく"
  double Latitude = 0.0;   // of the office, world geodetic (WGS 84) degrees north
  double Longitude = 0.0;  // of the office, world geodetic (WGS 84) degrees east
  std::string PlainName;   // the name as a sentence writes it: "松本市", "札幌市中央区"
  std::string DisplayText;  // as a list of places shows it: "松本市（長野県）", "中央区（札幌市・北海道）"
};

// One municipality a search found.
struct MunicipalityMatch {
  const Municipality* Row = nullptr;  // never null; a row of the table searched, living as long as it
  bool Exact = false;  // the query is a whole name or reading (see MunicipalityTable::Search), not its start
};

// The municipality whose office lies nearest a point, and how far.
struct NearestMunicipality {
  const Municipality* Row = nullptr;  // never null; a row of the table, living as long as it
  double DistanceKm = 0.0;            // along the WGS 84 ellipsoid, from the point to the office
};

// Every municipality and ward of Japan, searchable by name and reading and by position. Made only by
// ReadMunicipalityTable (or BuiltInMunicipalityTable), never empty, never changed once made; the rows
// that Search and Nearest return point into it.
class MunicipalityTable {
 public:
  // The rows in the order of their codes, which is the order of the prefectures' codes.
  const std::vector<Municipality>& Rows() const { return rows_; }

  // The municipalities a typed text names.
  // Given:    query   a name or a reading, whole or its start, as typed: kanji, hiragana, katakana or
  //                   romaji (Hepburn, Kunrei and the common ways of writing long vowels); with the
  //                   prefecture in front or not ("長野県松本市", "長野県まつもと", "nagano matsumoto"),
  //                   a ward with its city or without ("札幌市中央区", "中央区"), or the DisplayText of
  //                   a row. Full-width and half-width forms, katakana and hiragana and blanks do not
  //                   count (SearchFolded, RomajiFolded).
  // Returned: the matching rows, each once: first the exact ones, whose whole name or reading the query
  //           is (the name with or without its last 市, 区, 町 or 村: "松本" is exact for 松本市), then
  //           those whose name or reading starts with the query; each group in the order of the codes,
  //           so by prefecture. Empty for a query of no characters (blanks only) and for one that
  //           names nothing. A whole prefecture alone lists its municipalities ("長野県", none of them
  //           exactly); a prefecture without 都, 府 or 県 counts only with a name after it ("長野松本";
  //           "長野" lists 長野市 and 長野原町).
  std::vector<MunicipalityMatch> Search(std::string_view query) const;

  // The municipality whose office lies nearest a point, by the geodesic on the WGS 84 ellipsoid.
  // Given:    latitude, longitude   world geodetic degrees north and east
  // Returned: the row and the distance to its office in kilometres; of two at the same distance, the
  //           one of the lower code. Always a row, however far the point lies from Japan.
  // Notes:    throws InputError for a point not on the earth (CheckWorldPoint).
  NearestMunicipality Nearest(double latitude, double longitude) const;

 private:
  friend MunicipalityTable ReadMunicipalityTable(std::string_view csvText);
  explicit MunicipalityTable(std::vector<Municipality> rows);

  // One search key: a folded name or reading of row `Row` (SearchFolded, for romaji RomajiFolded),
  // kept in keyText_ from `Offset`; `Start` is its first bytes as a number, for sorting.
  struct SearchKey {
    std::uint64_t Start;
    std::uint32_t Offset;
    std::uint16_t Length;
    std::uint16_t Row;
  };
  // A prefecture's name, reading or romaji, whole ("長野県") or without 都, 府 or 県 ("長野"), folded
  // as the keys are, that a query may begin with.
  struct PrefectureForm {
    std::string Text;
    int PrefectureCode;
    bool Whole;
  };
  std::string_view KeyText(const SearchKey& key) const {
    return std::string_view(keyText_).substr(key.Offset, key.Length);
  }
  void AddKey(std::string_view text, std::size_t row);
  void BuildSearchKeys();
  void AddMatches(std::string_view folded, std::size_t firstRow, std::size_t endRow,
                  std::vector<MunicipalityMatch>& matches) const;

  std::vector<Municipality> rows_;
  std::string keyText_;
  std::vector<SearchKey> keys_;  // in the byte order of their texts
  std::vector<PrefectureForm> prefectureForms_;
  // The rows of prefecture n, firstRow_[n] up to firstRow_[n + 1] (rows are in the order of the codes).
  std::vector<std::size_t> firstRow_;
  // Each office as a point of the unit sphere (x, y, z), for a first, spherical choice of the nearest.
  std::vector<std::array<double, 3>> unitVectors_;
};

// A municipality table from its CSV text: the header line "lgcode,prefecture,municipality,kana,
// latitude,longitude", then one row a line (LF or CR LF) with a 6-digit code, a prefecture, a name
// ending in 市, 区, 町 or 村 (a ward as "city 区" with one blank), its reading in hiragana blanked as
// the name, and the office's WGS 84 latitude and longitude.
// Given:    csvText   the whole file, UTF-8
// Returned: the table, its rows in the order of their codes.
// Notes:    throws FileError naming the line and what is wrong with it: a line that is not a row as
//           above, a code whose check digit or prefecture does not agree, a position outside Japan
//           (latitude 20〜46°, longitude 122〜154°), a code given twice, or no row at all.
MunicipalityTable ReadMunicipalityTable(std::string_view csvText);

// The text of the table the programs carry (data/municipalities.csv of the sources, built in).
std::string_view BuiltInMunicipalityCsv();

// ReadMunicipalityTable of the built-in text: every municipality and ward of Japan. Throws FileError
// as ReadMunicipalityTable does, should the built-in text be damaged; the programs then go on
// without it.
MunicipalityTable BuiltInMunicipalityTable();

// The one municipality a search chose, for a program that must run with one place: the only exact
// match, or the only match when none is exact. Null when the search found nothing or more than one
// candidate (then the caller lists `matches`). "札幌市" chooses 札幌市 over its wards, "府中市" none
// (東京都 and 広島県).
const Municipality* ChosenMunicipality(const std::vector<MunicipalityMatch>& matches);

// What a place's tooltip says of the nearest office: "松本市役所から 2.3 km", "札幌市中央区役所から
// 0.4 km", "白馬村役場から 12.0 km" (役所 for a 市 or 区, 役場 for a 町 or 村), the distance in
// kilometres to one decimal.
std::string OfficeDistanceText(const Municipality& municipality, double distanceKm);

// Where the municipalities and their offices' positions come from, for the about box and help: the
// credit in one line, and the data set with its licence.
inline constexpr std::string_view kMunicipalityDataCredit =
    "市区町村役場の位置: 国土地理院のデータによる公開データ（CC0）";
inline constexpr std::string_view kMunicipalityDataSource =
    "全国の市区町村と役所・役場の位置は、公開データ「localgovjp」（地方公共団体の一覧）によります。"
    "CC0 1.0 によりパブリックドメインとして公開されたデータで、位置は国土地理院と地方公共団体情報システム機構の"
    "データによります。";

}  // namespace nuvelo
