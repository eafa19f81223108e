#include <algorithm>
#include <array>

#include "municipalities/municipality_table.h"
#include "municipalities/prefectures.h"
#include "municipalities/search_text.h"

namespace nuvelo {

namespace {

// Each kind of municipality's last character and the readings of it that a reading may end with.
struct KindEnding {
  std::string_view Name;
  std::array<std::string_view, 2> Readings;
};
constexpr KindEnding kKindEndings[] = {
    {"市", {"し", ""}}, {"区", {"く", ""}}, {"町", {"ちょう", "まち"}}, {"村", {"そん", "むら"}}};

// A prefecture's last character and its reading.
constexpr std::array<std::array<std::string_view, 2>, 3> kPrefectureEndings = {
    {{"都", "と"}, {"府", "ふ"}, {"県", "けん"}}};

std::string RomajiOf(std::string_view reading) { return RomajiFolded(HepburnOf(reading)); }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first eight bytes of `text` as a number that sorts as the bytes do.
std::uint64_t StartOf(std::string_view text) {
  std::uint64_t start = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    start = (start << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  return start;
}

}  // namespace

void MunicipalityTable::AddKey(std::string_view text, std::size_t row) {
  if (text.empty()) return;
  keys_.push_back({StartOf(text), static_cast<std::uint32_t>(keyText_.size()), static_cast<std::uint16_t>(text.size()),
                   static_cast<std::uint16_t>(row)});
  keyText_ += text;
}

void MunicipalityTable::BuildSearchKeys() {
  keys_.reserve(8 * rows_.size());  // about 7.5 keys a row, 94 bytes
  keyText_.reserve(100 * rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const Municipality& m = rows_[row];
    // The whole name ("札幌市中央区") and, for a ward, the ward's own ("中央区"), each with its reading,
    // and each also without its last 市, 区, 町 or 村 ("札幌市中央", "中央").
    const std::string name = SearchFolded(m.Name);
    const std::string reading = SearchFolded(m.Reading);
    std::vector<std::pair<std::string_view, std::string_view>> forms{{name, reading}};
    const std::size_t nameBlank = m.Name.find(' ');
    const std::string wardName = nameBlank == std::string::npos ? "" : SearchFolded(m.Name.substr(nameBlank + 1));
    const std::string wardReading =
        nameBlank == std::string::npos ? "" : SearchFolded(m.Reading.substr(m.Reading.find(' ') + 1));
    if (!wardName.empty()) forms.emplace_back(wardName, wardReading);
    for (const auto& [formName, formReading] : forms) {
      AddKey(formName, row);
      AddKey(formReading, row);
      AddKey(RomajiOf(formReading), row);
      for (const KindEnding& kind : kKindEndings) {
        if (!formName.ends_with(kind.Name)) continue;
        for (std::string_view ending : kind.Readings) {
          if (ending.empty() || !formReading.ends_with(ending)) continue;
          const std::string_view readingStem = formReading.substr(0, formReading.size() - ending.size());
          AddKey(formName.substr(0, formName.size() - kind.Name.size()), row);
          AddKey(readingStem, row);
          AddKey(RomajiOf(readingStem), row);
        }
      }
    }
    AddKey(SearchFolded(m.DisplayText), row);
  }
  std::sort(keys_.begin(), keys_.end(), [&](const SearchKey& a, const SearchKey& b) {
    if (a.Start != b.Start) return a.Start < b.Start;
    const int order = KeyText(a).compare(KeyText(b));
    return order != 0 ? order < 0 : a.Row < b.Row;
  });

  for (std::size_t code = 1; code <= kPrefectures.size(); ++code) {
    const PrefectureName& prefecture = kPrefectures[code - 1];
    const int n = static_cast<int>(code);
    const std::string name = SearchFolded(prefecture.Name);
    const std::string reading = SearchFolded(prefecture.Reading);
    prefectureForms_.push_back({name, n, true});
    prefectureForms_.push_back({reading, n, true});
    prefectureForms_.push_back({RomajiOf(reading), n, true});
    for (const auto& [ending, endingReading] : kPrefectureEndings) {
      if (!name.ends_with(ending) || !reading.ends_with(endingReading)) continue;
      const std::string readingStem = reading.substr(0, reading.size() - endingReading.size());
      prefectureForms_.push_back({name.substr(0, name.size() - ending.size()), n, false});
      prefectureForms_.push_back({readingStem, n, false});
      prefectureForms_.push_back({RomajiOf(readingStem), n, false});
    }
  }
  for (int code = 0; code <= static_cast<int>(kPrefectures.size()) + 1; ++code) {
    firstRow_.push_back(std::lower_bound(rows_.begin(), rows_.end(), code,
                                         [](const Municipality& m, int c) { return m.PrefectureCode < c; }) -
                        rows_.begin());
  }
}

void MunicipalityTable::AddMatches(std::string_view folded, std::size_t firstRow, std::size_t endRow,
                                   std::vector<MunicipalityMatch>& matches) const {
  auto key = std::lower_bound(keys_.begin(), keys_.end(), folded,
                              [&](const SearchKey& k, std::string_view text) { return KeyText(k) < text; });
  for (; key != keys_.end() && KeyText(*key).starts_with(folded); ++key) {
    if (key->Row >= firstRow && key->Row < endRow) matches.push_back({&rows_[key->Row], key->Length == folded.size()});
  }
}

std::vector<MunicipalityMatch> MunicipalityTable::Search(std::string_view query) const {
  std::string folded = SearchFolded(query);
  if (IsAscii(folded)) folded = RomajiFolded(SearchFolded(query, true));
  if (folded.empty()) return {};
  std::vector<MunicipalityMatch> matches;
  AddMatches(folded, 0, rows_.size(), matches);
  // The query again without a prefecture in front, among that prefecture's rows.
  for (const PrefectureForm& prefecture : prefectureForms_) {
    if (!folded.starts_with(prefecture.Text)) continue;
    const std::string_view rest = std::string_view(folded).substr(prefecture.Text.size());
    const std::size_t first = firstRow_[prefecture.PrefectureCode];
    const std::size_t end = firstRow_[prefecture.PrefectureCode + 1];
    if (!rest.empty()) {
      AddMatches(rest, first, end, matches);
    } else if (prefecture.Whole) {
      for (std::size_t row = first; row < end; ++row) matches.push_back({&rows_[row], false});
    }
  }
  // Each row once, as its best match: exact before a start, then in the order of the rows (the codes).
  const auto exactFirst = [](const MunicipalityMatch& a, const MunicipalityMatch& b) {
    return a.Exact != b.Exact ? a.Exact : a.Row < b.Row;
  };
  std::sort(matches.begin(), matches.end(), [&](const MunicipalityMatch& a, const MunicipalityMatch& b) {
    return a.Row != b.Row ? a.Row < b.Row : exactFirst(a, b);
  });
  matches.erase(std::unique(matches.begin(), matches.end(),
                            [](const MunicipalityMatch& a, const MunicipalityMatch& b) { return a.Row == b.Row; }),
                matches.end());
  std::sort(matches.begin(), matches.end(), exactFirst);
  return matches;
}

}  // namespace nuvelo
