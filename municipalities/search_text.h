#pragma once

#include <string>
#include <string_view>

namespace nuvelo {

// A typed text or a name in the one form the municipality search compares: the ways of writing the
// same thing become the same text.
// Given:    text        UTF-8, as typed or as the table holds it
//           keepBlanks  true to keep each run of blanks as one ASCII blank, for romaji, whose words
//                       RomajiFolded folds one by one
// Returned: `text` without blanks (ASCII blanks, tabs and the ideographic space), with full-width ASCII
//           as ASCII, capitals as small letters, ā â ō ô and the like as plain vowels, katakana
//           (half-width ones too, their voiced marks joined) as hiragana, ヵ and ヶ as か and け, and a
//           separate or combining voiced mark joined to the kana before it ("ｶﾞ", "カ゛", "か\u3099" are
//           "が"). Every other character is kept; a byte that is not UTF-8 is kept as it is.
std::string SearchFolded(std::string_view text, bool keepBlanks = false);

// The Hepburn romanisation of a reading in hiragana, in small letters, long vowels spelt as the kana
// spell them ("とうきょう" is "toukyou"), a doubled consonant for っ ("tch" before ch), n' for ん before a
// vowel or y, blanks kept. A character that is not hiragana is kept as it is.
std::string HepburnOf(std::string_view hiragana);

// Romaji in the one form the search compares, so that the usual spellings of a reading meet: letters
// only, each word (a run of letters between blanks, hyphens, apostrophes) folded by itself, so that
// "hokkaido otaru" keeps the o of otaru; Kunrei and Nihon-shiki syllables as Hepburn ("si" "shi",
// "tu" "tsu", "zya" "ja", "tti" "tchi"); m before b, m, p and a doubled n before a consonant as n
// ("shimbashi" "shinbashi", "gunnma" "gunma"); and long vowels as one ("ou", "oo" and "oh" before a
// consonant or at the end are "o", "uu" is "u": "toukyou", "tohkyoh" and "tokyo" are all "tokyo").
// Given:    romaji   small ASCII letters, as SearchFolded or HepburnOf give them
std::string RomajiFolded(std::string_view romaji);

}  // namespace nuvelo
