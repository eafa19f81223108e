#include "window/tooltips.h"

#include "output/day_record.h"

namespace nuvelo {

namespace {

const char* const kTime = "時刻は日本標準時（時:分）。その日に起こらないときは **:** です。";
const char* const kAzimuth = "方位は真北を 0° として東回り（時計回り）に測った角度（度）：東 90°、南 180°、西 270°。";

QString Join(const char* a, const char* b = nullptr, const char* c = nullptr) {
  QString text = QString::fromUtf8(a);
  if (b != nullptr) text += QLatin1Char('\n') + QString::fromUtf8(b);
  if (c != nullptr) text += QLatin1Char('\n') + QString::fromUtf8(c);
  return text;
}

}  // namespace

QString ColumnToolTip(Column column) {
  switch (column) {
    case Column::Date: return Join("年月日");
    case Column::Weekday: return Join("曜日");
    case Column::SunRise: return Join("日出：太陽の上端が見かけの地平線に接する時刻（大気差・眼高差を含む）。", kTime);
    case Column::SunSet: return Join("日没：太陽の上端が見かけの地平線に沈む時刻（大気差・眼高差を含む）。", kTime);
    case Column::Dawn: return Join("夜明：太陽の中心が地平線の下 7°21′40″ にある朝の時刻。", kTime);
    case Column::Dusk: return Join("日暮：太陽の中心が地平線の下 7°21′40″ にある夕方の時刻。", kTime);
    case Column::SunRiseAzimuth:
    case Column::SunSetAzimuth:
    case Column::DawnAzimuth:
    case Column::DuskAzimuth: return Join("その時刻の太陽の方位。", kAzimuth);
    case Column::SunTransit: return Join("南中：太陽が子午線を通過する時刻（日本標準時、時:分:秒）。");
    case Column::SunTransitAltitude:
      return Join("高度：南中のときの太陽の地平線からの角度（度、大気差を含む）。90° で天頂。");
    case Column::MoonTransitAltitude:
      return Join("高度：南中のときの月の地平線からの角度（度、大気差を含む）。90° で天頂。",
                  "月が南中しない日は *** です。");
    case Column::MoonRise: return Join("月出：月の中心が見かけの地平線に昇る時刻。", kTime);
    case Column::MoonSet: return Join("月没：月の中心が見かけの地平線に沈む時刻。", kTime);
    case Column::MoonRiseAzimuth:
    case Column::MoonSetAzimuth: return Join("その時刻の月の方位。", kAzimuth, "月出・月没がない日は *** です。");
    case Column::MoonTransit:
      return Join("月南中：月が子午線を通過する時刻（日本標準時）。", "その日に南中しないときは **:** です。");
    case Column::MoonAge: return Join("月齢：直前の新月からの日数（月齢算定時刻の値）。");
    case Column::TideName: return Join("潮汐：月齢から決まる潮の名前（大潮・中潮・小潮・長潮・若潮）。");
    case Column::TermName: return Join("その日に始まる二十四節気と雑節（土用・入梅・半夏）。");
    case Column::TermTime: return Join("二十四節気・雑節の時刻（日本標準時、時:分:秒）。", kRecordTermTimeNote);
  }
  return {};
}

}  // namespace nuvelo
