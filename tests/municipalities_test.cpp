/*
 * Tests for reading the municipality table and for searching it: the comma-separated text is read
 * into rows sorted by code, and a damaged table raises a FileError naming the line and the fault.
 * Queries and readings pass through SearchFolded, HepburnOf and RomajiFolded, so that kanji, kana
 * of either width and the usual romaji spellings fold to the same text before the table compares
 * them. Search returns matches flagged exact or prefix, ChosenMunicipality picks one of them, and
 * Nearest measures geodesic distances to every office. All the search and nearest tests share the
 * one table that BuiltInTable returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "municipalities/municipality_table.h"
#include "municipalities/search_text.h"
#include "municipality_support.h"

namespace nuvelo {
namespace {

using testing_support::BuiltInTable;

// Appends " =" to each exact match, so one string comparison checks both the order of the matches
// and which of them are exact; an exact 松本市 shows as "松本市（長野県） =".
std::vector<std::string> Shown(const std::vector<MunicipalityMatch>& matches) {
  std::vector<std::string> texts;
  for (const MunicipalityMatch& match : matches) texts.push_back(match.Row->DisplayText + (match.Exact ? " =" : ""));
  return texts;
}

TEST(BuiltInMunicipalityTable, EveryLineOfTheBuiltInTextIsARow) {
  const std::string_view text = BuiltInMunicipalityCsv();
  // Counts newlines and adds one for a last line without a newline: "h\na" gives 1 + 1 = 2 lines,
  // a header and one row. Rows equal lines minus one only if the built-in text holds no blank
  // lines.
  const auto lines = std::count(text.begin(), text.end(), '\n') + (text.ends_with('\n') ? 0 : 1);
  EXPECT_EQ(BuiltInTable().Rows().size(), static_cast<std::size_t>(lines - 1));  // all but the header
  // The comparison is a plain less-than, so this checks ascending codes and allows two equal codes
  // side by side.
  EXPECT_TRUE(std::is_sorted(BuiltInTable().Rows().begin(), BuiltInTable().Rows().end(),
                             [](const Municipality& a, const Municipality& b) { return a.Code < b.Code; }));
}

TEST(BuiltInMunicipalityTable, RowsAsTheTableGivesThem) {
  struct Case {
    const char* code;
    int prefectureCode;
    const char* prefecture;
    const char* name;
    const char* reading;
    double latitude;
    double longitude;
    const char* plainName;
    const char* displayText;
  };
  // clang-format off
  const Case kCases[] = {
      {"011002", 1, "北海道", "札幌市", "さっぽろし", 43.06208877, 141.3543886, "札幌市", "札幌市（北海道）"},
      {"011011", 1, "北海道", "札幌市 中央区", "さっぽろし ちゅうおうく", 43.0553865, 141.3409671, "札幌市中央区",
       "中央区（札幌市・北海道）"},
      {"012149", 1, "北海道", "稚内市", "わっかないし", 45.41563748, 141.6730675, "稚内市", "稚内市（北海道）"},
      {"131016", 13, "東京都", "千代田区", "ちよだく", 35.69388889, 139.7536111, "千代田区", "千代田区（東京都）"},
      {"472018", 47, "沖縄県", "那覇市", "なはし", 26.212295, 127.679218, "那覇市", "那覇市（沖縄県）"},
      {"473821", 47, "沖縄県", "与那国町", "よなぐにちょう", 24.46805556, 123.0047222, "与那国町", "与那国町（沖縄県）"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const auto& rows = BuiltInTable().Rows();
    // Codes are compared as six-character strings, leading zeros included, such as "011002".
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Municipality& m) { return m.Code == c.code; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->PrefectureCode, c.prefectureCode);
    EXPECT_EQ(row->Prefecture, c.prefecture);
    EXPECT_EQ(row->Name, c.name);
    EXPECT_EQ(row->Reading, c.reading);
    // Exact equality holds because the literal here and the table's text round to the same double.
    EXPECT_EQ(row->Latitude, c.latitude);  // the table's decimal text, read to the nearest double
    EXPECT_EQ(row->Longitude, c.longitude);
    EXPECT_EQ(row->PlainName, c.plainName);
    EXPECT_EQ(row->DisplayText, c.displayText);
  }
}

constexpr const char* kHeader = "lgcode,prefecture,municipality,kana,latitude,longitude\n";

TEST(ReadMunicipalityTable, ReadsCrLfAByteOrderMarkAndBlankLinesAndSortsByCode) {
  // A UTF-8 byte-order mark, CRLF endings, a blank line between the rows and rows out of code
  // order, all in one text.
  const std::string text = std::string("\xEF\xBB\xBF") + "lgcode,prefecture,municipality,kana,latitude,longitude\r\n" +
                           "202029,長野県,松本市,まつもとし,36.23805556,137.9719444\r\n\r\n" +
                           "011011,北海道,札幌市 中央区,さっぽろし ちゅうおうく,43.0553865,141.3409671\r\n";
  const MunicipalityTable table = ReadMunicipalityTable(text);
  ASSERT_EQ(table.Rows().size(), 2u);
  // 011011 comes first although it is the last line of the text: the rows are sorted by code after
  // reading.
  EXPECT_EQ(table.Rows()[0].DisplayText, "中央区（札幌市・北海道）");
  EXPECT_EQ(table.Rows()[1].DisplayText, "松本市（長野県）");
  EXPECT_EQ(table.Rows()[1].Longitude, 137.9719444);
}

// Each case expects the message only as a substring of what(), so a case may check just the
// field's name, such as "名前" or "読み".
TEST(ReadMunicipalityTable, ADamagedTableSaysWhichLineAndWhy) {
  struct Case {
    std::string text;
    const char* message;
  };
  const std::string matsumoto = "202029,長野県,松本市,まつもとし,36.23805556,137.9719444\n";
  // clang-format off
  const Case kCases[] = {
      {"", "1 行目が読めません: 見出し行"},
      {"code,name\n" + matsumoto, "1 行目が読めません: 見出し行"},
      {kHeader, "市区町村の表に行がありません。"},
      {kHeader + std::string("\n\n"), "市区町村の表に行がありません。"},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,36.23805556\n"), "2 行目が読めません: 項目が 6 つではなく 5 つあります"},
      {kHeader + std::string("20202,長野県,松本市,まつもとし,36.2,137.9\n"), "団体コード \"20202\" が 6 桁の数字ではありません"},
      {kHeader + std::string("20202X,長野県,松本市,まつもとし,36.2,137.9\n"), "6 桁の数字ではありません"},
      {kHeader + std::string("202028,長野県,松本市,まつもとし,36.2,137.9\n"), "団体コード \"202028\" の検査数字が合いません"},
      {kHeader + std::string("480002,長野県,松本市,まつもとし,36.2,137.9\n"), "都道府県コードがありません"},
      {kHeader + std::string("202029,山梨県,松本市,まつもとし,36.2,137.9\n"), "都道府県 \"山梨県\" が団体コードの都道府県（長野県）と違います"},
      {kHeader + std::string("202029,長野県,松本,まつもと,36.2,137.9\n"), "名前 \"松本\" が市・区・町・村の名前"},
      {kHeader + std::string("011011,北海道,札幌市中央区 ,さっぽろし ちゅうおうく,43.0,141.3\n"), "名前"},
      {kHeader + std::string("011011,北海道,札幌市 中央区,さっぽろしちゅうおうく,43.0,141.3\n"), "読み"},
      {kHeader + std::string("202029,長野県,松本市,マツモトシ,36.2,137.9\n"), "読み \"マツモトシ\" がひらがな"},
      {kHeader + std::string("202029,長野県,松本市,,36.2,137.9\n"), "読み \"\" がひらがな"},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,36.2x,137.9\n"), "緯度 \"36.2x\" が 20〜46° の数ではありません"},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,,137.9\n"), "緯度 \"\" が"},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,36.2,-137.9\n"), "経度 \"-137.9\" が 122〜154° の数ではありません"},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,36.2,nan\n"), "経度 \"nan\""},
      {kHeader + std::string("202029,長野県,松本市,まつもとし,36.2,137.9\xFF\n"), "2 行目が読めません: UTF-8 でない文字があります"},
      {kHeader + matsumoto + "011002,北海道,札幌市,さっぽろし,43.06,141.35\n" + matsumoto,
       "4 行目が読めません: 団体コード 202029 は 2 行目と同じです"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    try {
      ReadMunicipalityTable(c.text);
      // Reached only when no exception is thrown; an exception of another type escapes the catch
      // and fails the test.
      ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Katakana become hiragana, half-width kana join their voiced marks, blanks vanish, Latin letters
// lose case and accents, and full-width punctuation becomes ASCII; bytes that are not valid UTF-8
// pass through unchanged.
TEST(SearchFolded, WaysOfWritingTheSameTextMeet) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // clang-format off
  const Case kCases[] = {
      {"松本市", "松本市"},
      {"マツモト", "まつもと"},
      {"ﾏﾂﾓﾄ", "まつもと"},
      {"ｻｯﾎﾟﾛ", "さっぽろ"},                  // half-width semi-voiced mark joined
      {"ｶﾞﾏｺﾞｵﾘ", "がまごおり"},
      {"サッホ゜ロ", "さっぽろ"},               // the spacing mark
      {"さっほ\u309Aろ", "さっぽろ"},           // the combining mark
      {"ウ\u3099", "ゔ"},
      {"鎌ヶ谷", "鎌け谷"}, {"鎌ケ谷", "鎌け谷"}, {"ヵ", "か"},
      {" 長野県　松本市\t", "長野県松本市"},
      {"ＭＡＴＳＵＭＯＴＯ－ｓｈｉ", "matsumoto-shi"},
      {"Tōkyō Ôsaka", "tokyoosaka"},
      {"中央区（札幌市・北海道）", "中央区(札幌市・北海道)"},
      {"ｰ･", "ー・"},
      {"\u309Bか", "か"},                      // a mark with no kana before it goes
      {"a\xFFz", "a\xFFz"},                    // a byte that is not UTF-8 stays
      {"", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SearchFolded(c.text), c.folded);
  }
  // With true, each run of blanks, the ideographic space included, becomes one ASCII space instead
  // of vanishing, so the leading and trailing runs stay as single spaces.
  EXPECT_EQ(SearchFolded(" Ｈｏｋｋａｉｄｏ　 Otaru ", true), " hokkaido otaru ");  // for romaji's words
}

// Long vowels are kept as written (とうきょう gives toukyou); ん takes an apostrophe before a vowel or y
// and stays n before b; anything that is not kana passes through unchanged.
TEST(HepburnOf, SyllablesDoubledConsonantsAndSyllabicN) {
  struct Case {
    const char* hiragana;
    const char* romaji;
  };
  // clang-format off
  const Case kCases[] = {
      {"まつもとし", "matsumotoshi"},
      {"さっぽろし ちゅうおうく", "sapporoshi chuuouku"},
      {"とうきょうと", "toukyouto"},
      {"いちのみやし", "ichinomiyashi"},
      {"じょうえつし", "jouetsushi"},
      {"ふじよしだし", "fujiyoshidashi"},
      {"べっぷし", "beppushi"},
      {"はっちょう", "hatchou"},              // っ before ch is t
      {"しんおんせんちょう", "shin'onsenchou"},
      {"なんよう", "nan'you"},
      {"なんぶちょう", "nanbuchou"},
      {"ぢづ", "jizu"},
      {"きゃきゅきょ にゃ ぴょ", "kyakyukyo nya pyo"},
      {"ゔ を", "vu o"},
      {"かっ", "ka"},                          // っ at the end has no consonant to double
      {"町", "町"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hiragana);
    EXPECT_EQ(HepburnOf(c.hiragana), c.romaji);
  }
}

// Each word folds on its own and the words are then joined. Long vowels spelled ou, oo, oh or uu
// shorten, Kunrei spellings become Hepburn, m before b or m and a doubled n become n unless a
// vowel follows, and digits, hyphens and apostrophes go.
TEST(RomajiFolded, TheUsualSpellingsOfAReadingMeet) {
  struct Case {
    const char* romaji;
    const char* folded;
  };
  // clang-format off
  const Case kCases[] = {
      {"matsumoto", "matsumoto"}, {"matumoto", "matsumoto"},
      {"toukyou", "tokyo"}, {"tokyo", "tokyo"}, {"tohkyoh", "tokyo"}, {"tookyoo", "tokyo"},
      {"chuuouku", "chuoku"}, {"chuo-ku", "chuoku"}, {"tyuuouku", "chuoku"},
      {"sapporo", "sapporo"},
      {"shi si", "shishi"}, {"ti tu hu zi", "chitsufuji"}, {"syu tyo zya jya", "shuchojaja"},
      {"shu chu", "shuchu"},                    // the h of sh and ch is not read again as hu
      {"itti", "itchi"}, {"icchi", "itchi"},
      {"nambu", "nanbu"}, {"samma", "sanma"}, {"sannjou", "sanjo"}, {"gunn", "gun"},
      {"shin'onsen", "shinonsen"}, {"kannon", "kannon"},   // nn before a vowel stays
      {"hokkaido otaru", "hokkaidootaru"},      // each word by itself: no long o across the blank
      {"ohara", "ohara"},                       // oh before a vowel is お + は
      {"satoh", "sato"},
      {"", ""}, {"123", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.romaji);
    EXPECT_EQ(RomajiFolded(c.romaji), c.folded);
  }
}

// Exact matches come before prefix matches, each group in code order, as the 富士 case shows: 富士市
// first, then 富士見市 (埼玉県) to 富士宮市 (静岡県). A prefecture is accepted only before the name, with or
// without 県, which is why "Matsumoto Nagano" finds nothing while "nagano matsumoto" does.
TEST(MunicipalitySearch, KanjiKanaRomajiWholeOrStartWithOrWithoutThePrefecture) {
  // The exact form and the prefix-only form of the same row, shared by the cases.
  const std::vector<std::string> matsumoto{"松本市（長野県） ="};
  const std::vector<std::string> matsumotoStart{"松本市（長野県）"};
  struct Case {
    const char* query;
    std::vector<std::string> shown;
  };
  // clang-format off
  const Case kCases[] = {
      {"松本", matsumoto}, {"松本市", matsumoto}, {"まつもと", matsumoto}, {"マツモト", matsumoto},
      {"ﾏﾂﾓﾄｼ", matsumoto}, {"matsumoto", matsumoto}, {"Matsumoto-shi", matsumoto}, {"ＭＡＴＵＭＯＴＯ", matsumoto},
      {"長野県松本市", matsumoto}, {"長野県　松本", matsumoto}, {"ながのけんまつもとし", matsumoto},
      {"nagano-ken matsumoto", matsumoto}, {"長野松本", matsumoto}, {"ながのけん松本", matsumoto},
      {"Matsumoto Nagano", {}}, {"nagano matsumoto", matsumoto}, {"松本市（長野県）", matsumoto},
      {"hokkaido otaru", {"小樽市（北海道） ="}}, {"tokyo chiyoda", {"千代田区（東京都） ="}},
      {"まつも", matsumotoStart}, {"matsumo", matsumotoStart}, {"長野県まつも", matsumotoStart},
      {"matsum", {"松前町（北海道）", "松本市（長野県）"}},
      {"札幌市中央区", {"中央区（札幌市・北海道） ="}},
      {"札幌市 中央区", {"中央区（札幌市・北海道） ="}},
      {"北海道札幌市中央区", {"中央区（札幌市・北海道） ="}},
      {"さっぽろしちゅうおうく", {"中央区（札幌市・北海道） ="}},
      {"伊勢", {"伊勢市（三重県） =", "伊勢崎市（群馬県）", "伊勢原市（神奈川県）"}},
      {"富士", {"富士市（静岡県） =", "富士見市（埼玉県）", "富士吉田市（山梨県）", "富士川町（山梨県）",
                "富士河口湖町（山梨県）", "富士見町（長野県）", "富士宮市（静岡県）"}},
      {"府中市", {"府中市（東京都） =", "府中市（広島県） ="}},
      {"府中", {"府中市（東京都） =", "府中市（広島県） =", "府中町（広島県） ="}},
      {"鎌ヶ谷", {"鎌ケ谷市（千葉県） ="}}, {"保土ヶ谷区", {"保土ケ谷区（横浜市・神奈川県） ="}},
      {"ｶﾞﾏｺﾞｵﾘ", {"蒲郡市（愛知県） ="}}, {"か\u3099まこ\u3099おり", {"蒲郡市（愛知県） ="}},
      {"itinomiya", {"一宮町（千葉県） =", "一宮市（愛知県） ="}},
      {"nambu", {"南部町（青森県） =", "南部町（山梨県） =", "南部町（鳥取県） ="}},
      {"shin'onsen", {"新温泉町（兵庫県） ="}}, {"sannjou", {"三条市（新潟県） ="}},
      {"東京都千代田区", {"千代田区（東京都） ="}}, {"tokyoto chiyoda", {"千代田区（東京都） ="}},
      {"toukyouto tiyodaku", {"千代田区（東京都） ="}},
      {"ほげほげ", {}}, {"Zzz", {}}, {"長野県ほげ", {}}, {"", {}}, {"　 ", {}}, {"---", {}}, {"2020", {}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(Shown(BuiltInTable().Search(c.query)), c.shown);
  }
}

TEST(MunicipalitySearch, EveryWardOfANameWithItsCityAndPrefectureInTheOrderOfTheCodes) {
  const std::vector<std::string> chuo{
      "中央区（札幌市・北海道） =", "中央区（さいたま市・埼玉県） =", "中央区（千葉市・千葉県） =",
      "中央区（東京都） =",         "中央区（相模原市・神奈川県） =", "中央区（新潟市・新潟県） =",
      "中央区（大阪市・大阪府） =", "中央区（神戸市・兵庫県） =",     "中央区（福岡市・福岡県） =",
      "中央区（熊本市・熊本県） ="};
  // Kanji, hiragana, katakana, hyphenated Hepburn, macrons and Kunrei spelling must all fold to
  // the same key and give the same ten exact wards.
  for (const char* query : {"中央区", "ちゅうおうく", "チュウオウク", "chuo-ku", "chūōku", "tyuuouku"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(Shown(BuiltInTable().Search(query)), chuo);
  }
}

TEST(MunicipalitySearch, ACityBeforeItsWardsAndAPrefectureOnlyWhole) {
  const std::vector<MunicipalityMatch> sapporo = BuiltInTable().Search("札幌市");
  // 札幌市 is 011002 and its wards run from 011011, so the exact city comes first in both the exact
  // group and code order.
  ASSERT_EQ(sapporo.size(), 11u);  // the city and its ten wards
  EXPECT_EQ(Shown({sapporo[0]}), std::vector<std::string>{"札幌市（北海道） ="});
  EXPECT_EQ(Shown({sapporo[1]}), std::vector<std::string>{"中央区（札幌市・北海道）"});
  EXPECT_EQ(Shown({sapporo[10]}), std::vector<std::string>{"清田区（札幌市・北海道）"});

  // "おおさか", "osaka", "oosaka", "ohsaka", "Ōsaka": 大阪市 first, then its wards and 大阪狭山市.
  const std::vector<std::string> osaka = Shown(BuiltInTable().Search("おおさか"));
  // 26 matches: 大阪市 exact first, then its wards and 大阪狭山市 as prefix matches in code order.
  ASSERT_EQ(osaka.size(), 26u);
  EXPECT_EQ(osaka.front(), "大阪市（大阪府） =");
  EXPECT_EQ(osaka.back(), "大阪狭山市（大阪府）");
  for (const char* query : {"osaka", "oosaka", "ohsaka", "Ōsaka", "ｏｓａｋａ"}) {
    SCOPED_TRACE(query);
    // Long-o spellings, a macron and full-width Latin letters all fold to the same query as the
    // hiragana one.
    EXPECT_EQ(Shown(BuiltInTable().Search(query)), osaka);
  }

  // "長野県" lists the prefecture, "長野" only the names that start with it.
  const std::vector<MunicipalityMatch> prefecture = BuiltInTable().Search("長野県");
  // A whole prefecture name returns every row in that prefecture, none of them exact, the lowest
  // code first.
  EXPECT_EQ(prefecture.front().Row->PlainName, "長野市");
  EXPECT_TRUE(std::all_of(prefecture.begin(), prefecture.end(),
                          [](const MunicipalityMatch& m) { return m.Row->Prefecture == "長野県" && !m.Exact; }));
  const auto inNagano = std::count_if(BuiltInTable().Rows().begin(), BuiltInTable().Rows().end(),
                                      [](const Municipality& m) { return m.Prefecture == "長野県"; });
  // The count of matches must equal the count of table rows in 長野県, so no row of the prefecture is
  // left out.
  EXPECT_EQ(static_cast<long>(prefecture.size()), inNagano);
  // Without 県, 長野 is only a name prefix: the city matches exactly and 長野原町 in another prefecture
  // matches as a prefix.
  EXPECT_EQ(Shown(BuiltInTable().Search("長野")),
            (std::vector<std::string>{"長野市（長野県） =", "長野原町（群馬県）"}));
}

// A row is chosen when there is exactly one exact match, or else when there is a single match at
// all. 府中市 has two exact matches and 富士見 two prefix matches, so both give none.
TEST(ChosenMunicipality, TheOnlyExactMatchOrTheOnlyMatch) {
  struct Case {
    const char* query;
    const char* code;  // empty: no choice
  };
  // clang-format off
  const Case kCases[] = {
      {"松本市", "202029"}, {"まつもとし", "202029"}, {"長野県松本市", "202029"}, {"長野県松本", "202029"},
      {"札幌市", "011002"},   // exact, though its wards start with it
      {"府中市", ""}, {"中央区", ""}, {"富士見", ""}, {"ほげ", ""},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.query);
    const Municipality* chosen = ChosenMunicipality(BuiltInTable().Search(c.query));
    // A null choice is compared as an empty code, which matches the cases with no choice.
    EXPECT_EQ(chosen == nullptr ? std::string() : chosen->Code, c.code);
  }
}

TEST(NearestMunicipality, TheNearestOfficeAndItsGeodesicDistance) {
  // The nearest office and its distance found by measuring every row with python3-geographiclib 2.0
  // (Geodesic.WGS84.Inverse); within 1 mm, both solving the geodesic to round-off. The last two
  // points lie where the nearest office on a sphere is not the nearest on the ellipsoid (天塩町 at
  // 41.464 km, 江津市 at 254.919 km), a choice by the sphere alone would be wrong.
  struct Case {
    const char* point;
    double latitude;
    double longitude;
    const char* code;
    double km;
  };
  // clang-format off
  const Case kCases[] = {
      {"松本市役所", 36.23805556, 137.9719444, "202029", 0.0},
      {"富士山頂", 35.360625, 138.727363, "194255", 13.332213},         // 山中湖村
      {"東京駅", 35.681236, 139.767125, "131024", 1.243035},            // 中央区, 千代田区 1.862 km
      {"宗谷岬", 45.522733, 141.936528, "012149", 23.793872},           // 稚内市, 猿払村 25.260 km
      {"潮岬の沖", 33.0, 135.5, "304280", 60.142561},                   // 串本町, すさみ町 61.032 km
      {"ホノルル", 21.3069, -157.8583, "012238", 5731.070173},          // 根室市
      {"東京の対蹠点", -35.6812, -40.2329, "473821", 17985.775593},     // 与那国町
      {"南極点", -90.0, 0.0, "473812", 12694.882248},                   // 竹富町, 石垣市 12695.402 km
      {"天塩の沖", 44.8205, 141.2295, "015181", 41.344033},             // 利尻町
      {"隠岐の西", 36.568, 130.1433, "322024", 254.904049},             // 浜田市
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.point);
    const NearestMunicipality nearest = BuiltInTable().Nearest(c.latitude, c.longitude);
    ASSERT_NE(nearest.Row, nullptr);
    EXPECT_EQ(nearest.Row->Code, c.code);
    // A tolerance of 1e-6 km is 1 mm, the agreement stated above.
    EXPECT_NEAR(nearest.DistanceKm, c.km, 1e-6);
  }
}

TEST(NearestMunicipality, EveryOfficeIsItsOwnNearestAtNoDistance) {
  for (const Municipality& row : BuiltInTable().Rows()) {
    const NearestMunicipality nearest = BuiltInTable().Nearest(row.Latitude, row.Longitude);
    // Two offices share a building in a few places (竹富町's stands in 石垣市): then the lower code.
    EXPECT_EQ(nearest.DistanceKm, 0.0) << row.Code;
    EXPECT_EQ(nearest.Row->Latitude, row.Latitude) << row.Code;
    EXPECT_EQ(nearest.Row->Longitude, row.Longitude) << row.Code;
  }
}

TEST(NearestMunicipality, APointNotOnTheEarthIsAnInputError) {
  // A latitude beyond 90° and a NaN latitude are both refused before any distance is measured.
  EXPECT_THROW(BuiltInTable().Nearest(91.0, 139.0), InputError);
  EXPECT_THROW(BuiltInTable().Nearest(std::numeric_limits<double>::quiet_NaN(), 139.0), InputError);
}

// 市 and 区 take 役所 and 町 and 村 take 役場; a ward of a city is named by its PlainName (札幌市中央区), and
// the distance is rounded to one decimal, so 12.96 gives 13.0 and 0.04 gives 0.0.
TEST(OfficeDistanceText, TheOfficeByTheKindOfMunicipality) {
  struct Case {
    const char* code;
    double km;
    const char* text;
  };
  // clang-format off
  const Case kCases[] = {
      {"202029", 2.345, "松本市役所から 2.3 km"},
      {"011011", 0.04, "札幌市中央区役所から 0.0 km"},
      {"131016", 12.96, "千代田区役所から 13.0 km"},
      {"473821", 0.0, "与那国町役場から 0.0 km"},
      {"194255", 13.332213, "山中湖村役場から 13.3 km"},
      {"012238", 5731.070173, "根室市役所から 5731.1 km"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    const auto& rows = BuiltInTable().Rows();
    // Looks the row up by code, since OfficeDistanceText takes the row itself and not its code.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Municipality& m) { return m.Code == c.code; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(OfficeDistanceText(*row, c.km), c.text);
  }
}

}  // namespace
}  // namespace nuvelo
