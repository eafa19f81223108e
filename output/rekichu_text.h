#pragma once

#include <span>
#include <string>
#include <vector>

#include "calendar/rekichu.h"
#include "output/day_details_text.h"

namespace nuvelo {

// Texts of the 暦注 for the detail window, the month calendar and the files.

// The 選日 a calendar cell shows as marks, ahead of the rest of its 暦注: the three that people look
// up the most, in this order.
inline constexpr SennichiKind kRekichuMarks[] = {SennichiKind::IchiryuManbaibi, SennichiKind::Tenshanichi,
                                                 SennichiKind::Fujojubi};

// Whether `kind` is one of kRekichuMarks.
bool IsRekichuMark(SennichiKind kind);

// The 暦注 of a date as the detail window lists them, one line each: 十二直, 二十八宿, 日家九星, 月家九星,
// 年家九星, and the 選日 by their full names joined by "、" ("なし" for a date without one).
std::vector<DetailLine> RekichuLines(const DayRekichu& rekichu);

// The same lines as one text, "十二直　建" a line, for the tooltip of a calendar cell.
std::string RekichuText(const DayRekichu& rekichu);

// The short form a calendar cell shows beside the marks: "建 角 一白", 十二直, 二十八宿 and the 日家九星's
// short name.
std::string RekichuShortText(const DayRekichu& rekichu);

// The 暦注 of a date as one line of the almanac's list: "暦注 十二直 除、二十八宿 角、日家九星 七赤金星、選日
// 天赦日・天一天上", the 選日 part left out on a date without one.
std::string RekichuListText(const DayRekichu& rekichu);

// The 選日 of a date by their full names, joined by `separator`; empty without one.
std::string SennichiText(std::span<const SennichiKind> sennichi, std::string_view separator);

}  // namespace nuvelo
