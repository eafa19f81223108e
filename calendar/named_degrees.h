#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace nuvelo {

// The degrees of the sun's longitude that have a name: the 24 solar terms on the multiples of 15
// degrees (春分 at 0), 土用 18 degrees before each of 立夏, 立秋, 立冬 and 立春, 入梅 at 80 and 半夏 at 100.
enum class DegreeKind { SolarTerm, Seasonal };

struct NamedDegree {
  int Degree;
  DegreeKind Kind;
  std::string_view RecordName;   // as the record and the grid name the day (DetectSolarTerm): "土用", "半夏"
  std::string_view AlmanacName;  // as the almanac lists it (the precise engine): "土用の入り", "半夏生"
};

// clang-format off
inline constexpr NamedDegree kNamedDegrees[] = {
    {0, DegreeKind::SolarTerm, "春分", "春分"},       {15, DegreeKind::SolarTerm, "清明", "清明"},
    {27, DegreeKind::Seasonal, "土用", "土用の入り"}, {30, DegreeKind::SolarTerm, "穀雨", "穀雨"},
    {45, DegreeKind::SolarTerm, "立夏", "立夏"},      {60, DegreeKind::SolarTerm, "小満", "小満"},
    {75, DegreeKind::SolarTerm, "芒種", "芒種"},      {80, DegreeKind::Seasonal, "入梅", "入梅"},
    {90, DegreeKind::SolarTerm, "夏至", "夏至"},      {100, DegreeKind::Seasonal, "半夏", "半夏生"},
    {105, DegreeKind::SolarTerm, "小暑", "小暑"},     {117, DegreeKind::Seasonal, "土用", "土用の入り"},
    {120, DegreeKind::SolarTerm, "大暑", "大暑"},     {135, DegreeKind::SolarTerm, "立秋", "立秋"},
    {150, DegreeKind::SolarTerm, "処暑", "処暑"},     {165, DegreeKind::SolarTerm, "白露", "白露"},
    {180, DegreeKind::SolarTerm, "秋分", "秋分"},     {195, DegreeKind::SolarTerm, "寒露", "寒露"},
    {207, DegreeKind::Seasonal, "土用", "土用の入り"}, {210, DegreeKind::SolarTerm, "霜降", "霜降"},
    {225, DegreeKind::SolarTerm, "立冬", "立冬"},     {240, DegreeKind::SolarTerm, "小雪", "小雪"},
    {255, DegreeKind::SolarTerm, "大雪", "大雪"},     {270, DegreeKind::SolarTerm, "冬至", "冬至"},
    {285, DegreeKind::SolarTerm, "小寒", "小寒"},     {297, DegreeKind::Seasonal, "土用", "土用の入り"},
    {300, DegreeKind::SolarTerm, "大寒", "大寒"},     {315, DegreeKind::SolarTerm, "立春", "立春"},
    {330, DegreeKind::SolarTerm, "雨水", "雨水"},     {345, DegreeKind::SolarTerm, "啓蟄", "啓蟄"},
};
// clang-format on

// Given: a whole `degree` (0 to 359).
// Returned: its row of kNamedDegrees, or nullptr for a degree without a name.
constexpr const NamedDegree* NamedDegreeOf(int degree) {
  for (const NamedDegree& named : kNamedDegrees) {
    if (named.Degree == degree) return &named;
  }
  return nullptr;
}

namespace named_degrees_detail {

constexpr std::size_t CountOf(DegreeKind kind) {
  std::size_t count = 0;
  for (const NamedDegree& named : kNamedDegrees) count += named.Kind == kind ? 1 : 0;
  return count;
}

template <DegreeKind Kind>
constexpr std::array<int, CountOf(Kind)> DegreesOf() {
  std::array<int, CountOf(Kind)> degrees{};
  std::size_t i = 0;
  for (const NamedDegree& named : kNamedDegrees) {
    if (named.Kind == Kind) degrees[i++] = named.Degree;
  }
  return degrees;
}

}  // namespace named_degrees_detail

// The degrees of the solar terms (0, 15, … 345) and of the seasonal days (27, 80, 100, 117, 207, 297).
inline constexpr auto kSolarTermDegrees = named_degrees_detail::DegreesOf<DegreeKind::SolarTerm>();
inline constexpr auto kSeasonalDegrees = named_degrees_detail::DegreesOf<DegreeKind::Seasonal>();
static_assert(kSolarTermDegrees.size() == 24 && kSeasonalDegrees.size() == 6);

}  // namespace nuvelo
