#include "text/utf8.h"

namespace nuvelo {

std::size_t ValidUtf8Length(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogate halves
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // no overlong forms
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return i;
    }
    i += length;
  }
  return i;
}

std::string ShortenedText(std::string_view text, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a continuation byte (10xxxxxx).
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == characters) return std::string(text.substr(0, i)) + "…";
    ++count;
  }
  return std::string(text);
}

namespace {

// The characters of East Asian width W or F, as ranges of code points in ascending order.
struct CodePointRange {
  char32_t First;
  char32_t Last;
};
// clang-format off
constexpr CodePointRange kWideCharacters[] = {
  {0x1100, 0x115F},    // Hangul Jamo initials
  {0x2329, 0x232A},    // angle brackets
  {0x2E80, 0x303E},    // CJK radicals, Kangxi radicals, CJK symbols and punctuation
  {0x3041, 0x33FF},    // hiragana, katakana, bopomofo, Hangul compatibility Jamo, kanbun, CJK compatibility
  {0x3400, 0x4DBF},    // CJK unified ideographs extension A
  {0x4E00, 0x9FFF},    // CJK unified ideographs
  {0xA000, 0xA4CF},    // Yi
  {0xA960, 0xA97F},    // Hangul Jamo extended A
  {0xAC00, 0xD7A3},    // Hangul syllables
  {0xF900, 0xFAFF},    // CJK compatibility ideographs
  {0xFE10, 0xFE19},    // vertical forms
  {0xFE30, 0xFE6F},    // CJK compatibility forms, small form variants
  {0xFF00, 0xFF60},    // full-width forms
  {0xFFE0, 0xFFE6},    // full-width signs
  {0x1B000, 0x1B2FF},  // kana supplement and extensions
  {0x1F300, 0x1F64F},  // pictographs and emoticons
  {0x1F900, 0x1F9FF},  // supplemental pictographs
  {0x20000, 0x2FFFD},  // CJK unified ideographs extensions B and later
  {0x30000, 0x3FFFD},
};
// clang-format on

bool IsWide(char32_t c) {
  for (const CodePointRange& range : kWideCharacters) {
    if (c < range.First) return false;
    if (c <= range.Last) return true;
  }
  return false;
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t valid = ValidUtf8Length(text.substr(i, 4));
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (valid < length) {
      ++width;
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    width += IsWide(c) ? 2 : 1;
    i += length;
  }
  return width;
}

}  // namespace nuvelo
