#include "municipalities/search_text.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace nuvelo {

namespace {

// One character of `text` from byte `i` on, advancing `i` past it. A byte that does not start a
// well-formed UTF-8 character is given as itself with `valid` false.
char32_t NextCharacter(std::string_view text, std::size_t& i, bool& valid) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  valid = length > 0 && i + length <= text.size();
  char32_t character = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
  for (int k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    valid = (next & 0xC0) == 0x80;
    character = (character << 6) | (next & 0x3F);
  }
  if (!valid) {
    ++i;
    return byte;
  }
  i += length;
  return character;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The half-width katakana U+FF66 to U+FF9D as hiragana (ｰ as the long-vowel mark).
constexpr std::u32string_view kHalfWidthKana =
    U"をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん";
static_assert(kHalfWidthKana.size() == 0xFF9D - 0xFF66 + 1);

// The half-width punctuation U+FF61 to U+FF65 as the full-width marks.
constexpr std::u32string_view kHalfWidthMarks = U"。「」、・";

struct LatinVowel {
  char32_t Accented;
  char Plain;
};
// The long vowels of romaji written with a macron or a circumflex, small and capital.
// clang-format off
constexpr LatinVowel kLatinVowels[] = {
    {U'ā', 'a'}, {U'â', 'a'}, {U'Ā', 'a'}, {U'Â', 'a'},
    {U'ē', 'e'}, {U'ê', 'e'}, {U'Ē', 'e'}, {U'Ê', 'e'},
    {U'ī', 'i'}, {U'î', 'i'}, {U'Ī', 'i'}, {U'Î', 'i'},
    {U'ō', 'o'}, {U'ô', 'o'}, {U'Ō', 'o'}, {U'Ô', 'o'},
    {U'ū', 'u'}, {U'û', 'u'}, {U'Ū', 'u'}, {U'Û', 'u'},
};
// clang-format on

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000'; }

// The kana `c` with the voiced mark (`semi` false) or the semi-voiced mark (`semi` true) added, or `c`
// itself when it takes no such mark.
char32_t Voiced(char32_t c, bool semi) {
  const bool kaToChi = c >= U'か' && c <= U'ち' && (c - U'か') % 2 == 0;
  const bool tsuToTo = c == U'つ' || c == U'て' || c == U'と';
  const bool haRow = c >= U'は' && c <= U'ほ' && (c - U'は') % 3 == 0;
  if (semi) return haRow ? c + 2 : c;
  if (kaToChi || tsuToTo || haRow) return c + 1;
  return c == U'う' ? U'ゔ' : c;
}

}  // namespace

std::string SearchFolded(std::string_view text, bool keepBlanks) {
  std::string out;
  out.reserve(text.size());
  // The last character written and where it starts in `out`, for a voiced mark that follows it; 0 when
  // there is none or it was not UTF-8.
  char32_t last = 0;
  std::size_t lastStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    bool valid = true;
    char32_t c = NextCharacter(text, i, valid);
    if (!valid) {
      out += static_cast<char>(c);
      last = 0;
      continue;
    }
    if (IsBlank(c)) {
      if (keepBlanks && !out.ends_with(' ')) out += ' ';
      last = 0;
      continue;
    }
    if (c >= U'！' && c <= U'～') c -= 0xFEE0;  // full-width ASCII
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    for (std::size_t k = 0; c >= U'Â' && c <= U'ū' && k < std::size(kLatinVowels); ++k) {
      if (c == kLatinVowels[k].Accented) c = static_cast<char32_t>(kLatinVowels[k].Plain);
    }
    if (c >= 0xFF61 && c <= 0xFF65) c = kHalfWidthMarks[c - 0xFF61];
    if (c >= 0xFF66 && c <= 0xFF9D) c = kHalfWidthKana[c - 0xFF66];
    if (c >= U'ァ' && c <= U'ヶ') c -= U'ァ' - U'ぁ';  // katakana
    if (c == U'ゕ') c = U'か';
    if (c == U'ゖ') c = U'け';
    const bool voicedMark = c == 0x3099 || c == 0x309B || c == 0xFF9E;
    const bool semiVoicedMark = c == 0x309A || c == 0x309C || c == 0xFF9F;
    if (voicedMark || semiVoicedMark) {
      if (last != 0) {
        last = Voiced(last, semiVoicedMark);
        out.resize(lastStart);
        AppendUtf8(out, last);
      }
      continue;
    }
    last = c;
    lastStart = out.size();
    AppendUtf8(out, c);
  }
  return out;
}

namespace {

// The Hepburn syllable of each hiragana from ぁ (U+3041) to ゖ (U+3096); っ and the small ゃ ゅ ょ are
// written by HepburnOf from the kana around them.
// clang-format off
constexpr std::array<const char*, 0x3096 - 0x3041 + 1> kHepburn = {
    "a", "a", "i", "i", "u", "u", "e", "e", "o", "o",                                  // ぁ あ … ぉ お
    "ka", "ga", "ki", "gi", "ku", "gu", "ke", "ge", "ko", "go",                         // か … ご
    "sa", "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo",                       // さ … ぞ
    "ta", "da", "chi", "ji", "", "tsu", "zu", "te", "de", "to", "do",                  // た … ど (っ)
    "na", "ni", "nu", "ne", "no",                                                      // な … の
    "ha", "ba", "pa", "hi", "bi", "pi", "fu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po",
    "ma", "mi", "mu", "me", "mo",                                                      // ま … も
    "ya", "ya", "yu", "yu", "yo", "yo",                                                // ゃ や ゅ ゆ ょ よ
    "ra", "ri", "ru", "re", "ro",                                                      // ら … ろ
    "wa", "wa", "i", "e", "o", "n", "vu", "ka", "ke",                                  // ゎ わ ゐ ゑ を ん ゔ ゕ ゖ
};
// clang-format on

bool IsHiragana(char32_t c) { return c >= U'ぁ' && c <= U'ゖ'; }

}  // namespace

std::string HepburnOf(std::string_view hiragana) {
  std::string out;
  out.reserve(hiragana.size());
  bool valid = true;
  std::size_t i = 0;
  // The character from byte `at` (0 past the end); `end` is set where it ends.
  const auto characterAt = [&](std::size_t at, std::size_t& end) {
    end = at;
    return at < hiragana.size() ? NextCharacter(hiragana, end, valid) : char32_t{0};
  };
  while (i < hiragana.size()) {
    std::size_t afterCurrent = 0;
    std::size_t afterNext = 0;
    const char32_t c = characterAt(i, afterCurrent);
    const char32_t next = characterAt(afterCurrent, afterNext);
    i = afterCurrent;
    if (!IsHiragana(c)) {
      AppendUtf8(out, c);
      continue;
    }
    if (c == U'っ') {
      // The next syllable's consonant doubled; before ch, a t.
      if (IsHiragana(next) && next != U'っ') {
        const std::string_view syllable = kHepburn[next - U'ぁ'];
        if (syllable.starts_with("ch")) {
          out += 't';
        } else if (!syllable.empty() && std::string_view("aiueo").find(syllable[0]) == std::string_view::npos) {
          out += syllable[0];
        }
      }
      continue;
    }
    std::string_view syllable = kHepburn[c - U'ぁ'];
    const bool smallY = next == U'ゃ' || next == U'ゅ' || next == U'ょ';
    if (smallY && syllable.size() > 1 && syllable.back() == 'i') {
      // きゃ kya, しゃ sha, ちゃ cha, じゃ ja: the i gives way to the small kana's y-sound.
      syllable.remove_suffix(1);
      const bool palatal = syllable == "sh" || syllable == "ch" || syllable == "j";
      out += syllable;
      out += std::string_view(kHepburn[next - U'ぁ']).substr(palatal ? 1 : 0);
      i = afterNext;
      continue;
    }
    out += syllable;
    if (c == U'ん' && std::u32string_view(U"あいうえおやゆよ").find(next) != std::u32string_view::npos) out += '\'';
  }
  return out;
}

namespace {

struct Spelling {
  std::string_view From;
  std::string_view To;
};
// Kunrei and Nihon-shiki syllables and typing habits as Hepburn, tried in this order at each position;
// sh, ch and ts are kept whole first so that the h of shu and the s of tsu are not read again.
// clang-format off
constexpr Spelling kHepburnSpellings[] = {
    {"sh", "sh"}, {"ch", "ch"}, {"ts", "ts"},
    {"si", "shi"}, {"ti", "chi"}, {"tu", "tsu"}, {"hu", "fu"}, {"zi", "ji"}, {"di", "ji"}, {"du", "zu"},
    {"sy", "sh"}, {"ty", "ch"}, {"zy", "j"}, {"jy", "j"}, {"dy", "j"}, {"cc", "tc"},
};
// clang-format on

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// One word of romaji (letters only) in the form RomajiFolded gives.
std::string FoldedWord(std::string_view letters) {
  std::string hepburn;
  for (std::size_t i = 0; i < letters.size();) {
    const std::string_view rest = letters.substr(i);
    const Spelling* match = nullptr;
    for (const Spelling& spelling : kHepburnSpellings) {
      if (rest.starts_with(spelling.From)) {
        match = &spelling;
        break;
      }
    }
    if (match != nullptr) {
      hepburn += match->To;
      i += match->From.size();
    } else {
      hepburn += letters[i++];
    }
  }
  std::string out;
  for (std::size_t i = 0; i < hepburn.size(); ++i) {
    const char c = hepburn[i];
    const char next = i + 1 < hepburn.size() ? hepburn[i + 1] : '\0';
    const char last = out.empty() ? '\0' : out.back();
    if (c == 'm' && (next == 'b' || next == 'm' || next == 'p')) {
      out += 'n';
    } else if (c == 'n' && last == 'n' && !IsVowel(next) && next != 'y' && next != 'n') {
      // a doubled n before a consonant or at the end is one ん
    } else if ((c == 'u' || c == 'o') && last == 'o') {
      // ou and oo: a long o
    } else if (c == 'u' && last == 'u') {
      // uu: a long u
    } else if (c == 'h' && last == 'o' && !IsVowel(next) && next != 'y') {
      // oh before a consonant or at the end: a long o
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string RomajiFolded(std::string_view romaji) {
  std::string out;
  for (std::size_t i = 0; i < romaji.size();) {
    std::size_t end = i;
    while (end < romaji.size() && romaji[end] >= 'a' && romaji[end] <= 'z') ++end;
    if (end > i) {
      out += FoldedWord(romaji.substr(i, end - i));
      i = end;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace nuvelo
