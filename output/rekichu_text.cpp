#include "output/rekichu_text.h"

#include <algorithm>

namespace nuvelo {

namespace {

// A name or "－" for a value the date does not have (-1).
template <typename NameOf>
std::string NameOr(int value, NameOf name) {
  return value < 0 ? std::string("－") : std::string(name(value));
}

}  // namespace

bool IsRekichuMark(SennichiKind kind) { return std::ranges::find(kRekichuMarks, kind) != std::end(kRekichuMarks); }

std::string SennichiText(std::span<const SennichiKind> sennichi, std::string_view separator) {
  std::string text;
  for (const SennichiKind kind : sennichi) {
    if (!text.empty()) text += separator;
    text += SennichiName(kind);
  }
  return text;
}

std::vector<DetailLine> RekichuLines(const DayRekichu& rekichu) {
  const std::string sennichi = SennichiText(rekichu.Sennichi, "、");
  return {
      {"十二直", NameOr(rekichu.Choku, ChokuName)},         {"二十八宿", NameOr(rekichu.Shuku, ShukuName)},
      {"日家九星", NameOr(rekichu.Kyusei, KyuseiName)},     {"月家九星", NameOr(rekichu.MonthKyusei, KyuseiName)},
      {"年家九星", NameOr(rekichu.YearKyusei, KyuseiName)}, {"選日", sennichi.empty() ? std::string("なし") : sennichi},
  };
}

std::string RekichuText(const DayRekichu& rekichu) {
  std::string text;
  for (const DetailLine& line : RekichuLines(rekichu)) {
    if (!text.empty()) text += '\n';
    text += line.Label + "　" + line.Value;
  }
  return text;
}

std::string RekichuListText(const DayRekichu& rekichu) {
  std::string text = "暦注 十二直 " + NameOr(rekichu.Choku, ChokuName) + "、二十八宿 " +
                     NameOr(rekichu.Shuku, ShukuName) + "、日家九星 " + NameOr(rekichu.Kyusei, KyuseiName);
  if (!rekichu.Sennichi.empty()) text += "、選日 " + SennichiText(rekichu.Sennichi, "・");
  return text;
}

std::string RekichuShortText(const DayRekichu& rekichu) {
  return NameOr(rekichu.Choku, ChokuName) + " " + NameOr(rekichu.Shuku, ShukuName) + " " +
         NameOr(rekichu.Kyusei, KyuseiShortName);
}

}  // namespace nuvelo
