#include "output/record_fields.h"

namespace nuvelo {

std::string_view WithoutPadding(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

namespace {

// A star marker ("**:**", "**:**.*", "**:**:**", " ***", "***.*") stands for "no event".
bool IsStarMarker(std::string_view value) {
  return !value.empty() && value.find_first_not_of("*:.") == std::string_view::npos;
}

}  // namespace

std::vector<std::vector<std::string_view>> RecordValues(std::string_view recordText) {
  std::vector<std::vector<std::string_view>> records;
  while (!recordText.empty()) {
    const std::size_t end = recordText.find('\r');
    const std::string_view record = recordText.substr(0, end);
    recordText.remove_prefix(end == std::string_view::npos ? recordText.size() : end + 1);

    std::vector<std::string_view>& values = records.emplace_back();
    for (std::size_t start = 0;;) {
      const std::size_t comma = record.find(',', start);
      const std::string_view value = WithoutPadding(record.substr(start, comma - start));
      values.push_back(IsStarMarker(value) ? std::string_view() : value);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  return records;
}

}  // namespace nuvelo
