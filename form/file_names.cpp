#include "form/file_names.h"

#include "almanac/places.h"

namespace nuvelo {

namespace {

// `name` with every character that `refused` says a file name cannot carry turned into "_".
template <typename Refused>
std::string Replaced(std::string name, Refused refused) {
  for (char& c : name) {
    if (refused(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

bool RefusedOnTheDesktop(unsigned char c) { return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos; }

bool RefusedInABatch(unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7F; }

}  // namespace

std::string PlaceFileStem(std::string_view name, PlaceNameKind kind, FileNameUse use) {
  if (kind == PlaceNameKind::TableRow) return use == FileNameUse::Dialog ? NameStem(name) : PlainPlaceName(name);
  if (use == FileNameUse::Dialog) return Replaced(PlainPlaceName(name), RefusedOnTheDesktop);
  std::string stem = Replaced(std::string(name), RefusedInABatch);
  if (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem += '_';
  return stem;
}

std::string WithExtension(std::string_view chosen, std::string_view suffix) {
  const std::size_t slash = chosen.rfind('/');
  const std::string_view lastPart = slash == std::string_view::npos ? chosen : chosen.substr(slash + 1);
  std::string named(chosen);
  if (lastPart.find('.') == std::string_view::npos) named.append(".").append(suffix);
  return named;
}

}  // namespace nuvelo
