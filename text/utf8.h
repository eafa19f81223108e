#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvelo {

// The length of the longest start of `text` that is well-formed UTF-8: each character in its shortest
// form, no surrogate halves, nothing above U+10FFFF. text.size() when the whole text is.
std::size_t ValidUtf8Length(std::string_view text);

// True when `text` is well-formed UTF-8 throughout.
inline bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

// The most characters of a typed or read text that a message quotes.
inline constexpr std::size_t kQuotedCharacters = 40;

// `text` as a message quotes it: whole when it has at most `characters` characters, otherwise its
// first `characters` characters and "…", so that a long or damaged text keeps the message short. The
// cut falls between characters; a byte that is not UTF-8 counts as one character.
std::string ShortenedText(std::string_view text, std::size_t characters = kQuotedCharacters);
// The columns a terminal gives `text` (UTF-8): two for each wide or full-width character (the East
// Asian widths W and F: kanji, kana, full-width forms, Hangul), one for every other; a character of
// ambiguous width counts one, as outside a CJK locale. A byte that is not well-formed counts one.
std::size_t DisplayWidth(std::string_view text);

}  // namespace nuvelo
