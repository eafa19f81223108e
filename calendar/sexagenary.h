#pragma once

#include <array>
#include <string_view>

#include "core/time_base.h"

namespace nuvelo {

// Given: an `index` of the sexagenary cycle (干支), 0 to 59.
// Returned: its name: index 0 is 甲子, 1 乙丑, … 59 癸亥.
// Notes: the stem is index % 10 (甲乙丙丁戊己庚辛壬癸) and the branch index % 12 (子丑寅卯辰巳午未申酉戌亥).
std::string_view StemBranchName(int index);

// Given: a `date`.
// Returned: the cycle index of its 日干支.
// Notes: the days run through the cycle without a break: 2024-01-01 and 1949-10-01 are 甲子 days, so
//   the index is (Julian day number + 49) mod 60.
int DayStemBranchIndex(const CalendarDate& date);

// Given: a Gregorian `year`.
// Returned: the cycle index of its 年干支 as calendars print it for the whole year: (year − 4) mod 60
//   (1984 and 2044 are 甲子 years).
// Notes: the traditional change at 立春 is not applied.
int YearStemBranchIndex(int year);

// The ten stems (十干) and the twelve branches (十二支) one by one, in the order of the cycle.
inline constexpr std::array<std::string_view, 10> kStemNames = {"甲", "乙", "丙", "丁", "戊",
                                                                "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, 12> kBranchNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                                                  "午", "未", "申", "酉", "戌", "亥"};

inline constexpr int kStemBoshin = 4;  // 戊, the stem of 社日
inline constexpr int kBranchUshi = 1;  // 丑, the branch of 土用の丑の日

}  // namespace nuvelo
