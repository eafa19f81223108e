#include "calendar/sexagenary.h"

#include <array>

#include "core/civil_days.h"
#include "core/constants.h"

namespace nuvelo {

namespace {

constexpr std::array<std::string_view, 60> kStemBranchNames = {
    "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉",  //
    "甲戌", "乙亥", "丙子", "丁丑", "戊寅", "己卯", "庚辰", "辛巳", "壬午", "癸未",  //
    "甲申", "乙酉", "丙戌", "丁亥", "戊子", "己丑", "庚寅", "辛卯", "壬辰", "癸巳",  //
    "甲午", "乙未", "丙申", "丁酉", "戊戌", "己亥", "庚子", "辛丑", "壬寅", "癸卯",  //
    "甲辰", "乙巳", "丙午", "丁未", "戊申", "己酉", "庚戌", "辛亥", "壬子", "癸丑",  //
    "甲寅", "乙卯", "丙辰", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥",
};

// The Julian day number of 1970-01-01, the origin of DaysFromCivil: the day that begins at noon of its
// 0:00 Julian date.
constexpr long kJulianDayOfCivilOrigin = static_cast<long>(kJulianDateOfCivilOrigin + 0.5);

int Modulo60(long value) { return static_cast<int>(((value % 60) + 60) % 60); }

}  // namespace

std::string_view StemBranchName(int index) { return kStemBranchNames[static_cast<std::size_t>(Modulo60(index))]; }

int DayStemBranchIndex(const CalendarDate& date) {
  return Modulo60(DaysFromCivil(date) + kJulianDayOfCivilOrigin + 49);
}

int YearStemBranchIndex(int year) { return Modulo60(static_cast<long>(year) - 4); }

}  // namespace nuvelo
