#include "text/trim.h"

namespace nuvelo {

namespace {

constexpr std::string_view kIdeographicSpace = "　";

// The length of the blank `text` starts with (`atEnd` false) or ends with (true), or 0.
std::size_t BlankAt(std::string_view text, bool atEnd, Blanks blanks) {
  if (text.empty()) return 0;
  const char c = atEnd ? text.back() : text.front();
  if (c == ' ' || c == '\t') return 1;
  if (blanks == Blanks::WithIdeographic &&
      (atEnd ? text.ends_with(kIdeographicSpace) : text.starts_with(kIdeographicSpace))) {
    return kIdeographicSpace.size();
  }
  return 0;
}

}  // namespace

std::string_view Trim(std::string_view text, Blanks blanks) {
  while (const std::size_t n = BlankAt(text, false, blanks)) text.remove_prefix(n);
  while (const std::size_t n = BlankAt(text, true, blanks)) text.remove_suffix(n);
  return text;
}

}  // namespace nuvelo
