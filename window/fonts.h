#pragma once

namespace nuvelo {

// The window's design fonts "ＭＳ Ｐゴシック" and "ＭＳ ゴシック" are drawn with the installed IPA
// Gothic fonts (proportional and fixed-pitch), so Japanese text never shows as boxes.
void InstallFontSubstitutes();

}  // namespace nuvelo
