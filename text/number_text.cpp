#include "text/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/errors.h"
#include "text/trim.h"

namespace nuvelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when `text` is a plain decimal number: sign, digits and point, exponent; no hexadecimal,
// no infinity, no "not a number".
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

double ParseNumber(std::string_view text, std::string_view field) {
  const std::string_view trimmed = Trim(text);

  double value = 0.0;
  bool ok = IsDecimalNumber(trimmed);
  if (ok) {
    // from_chars takes no leading "+" and ignores the locale, so "." is always the decimal point.
    std::string_view digits = trimmed;
    if (digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    ok = error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
  }
  if (!ok) {
    throw InputError(std::string(field) + "の「" + std::string(text) + "」は数値ではありません。");
  }
  return value;
}

}  // namespace nuvelo
