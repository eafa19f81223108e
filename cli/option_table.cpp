#include "cli/option_table.h"

#include "cli/option_readers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "almanac/places.h"
#include "core/errors.h"
#include "core/time_base.h"
#include "text/utf8.h"

namespace nuvelo {

namespace {

// --format's lines in --help: each format's value with what it is, then how the formats meet a date
// without a sunrise or a sunset.
std::string FormatHelp() {
  std::string help;
  for (const FileFormatInfo& format : FileFormats) {
    if (!format.CliName.empty()) help += std::string(format.CliName) + "（" + std::string(format.Help) + "）\n";
  }
  const auto named = [](UnreachedEvent unreached, bool cliName) {
    return [=](const FileFormatInfo& f) {
      return f.CliName.empty() || f.Unreached != unreached ? std::string_view() : cliName ? f.CliName : f.Name;
    };
  };
  return help + "日出・日没などのない日（極夜・白夜）は、" +
         JoinedTexts(FileFormats, "、", named(UnreachedEvent::NoEvent, true)) + " では空・null として\n続け、" +
         JoinedTexts(FileFormats, "、", named(UnreachedEvent::Fail, false)) + "では計算できない日として止まる";
}

constexpr unsigned kRun = kRunCommand, kBatch = kBatchCommand, kAlmanac = kAlmanacCommand, kEclipses = kEclipsesCommand,
                   kList = kStationListCommand, kFind = kFindCommand, kAlign = kAlignCommand,
                   kPlanets = kPlanetsCommand, kEvery = kEveryCommand;
constexpr std::optional<FileFormat> kNoFormat = std::nullopt;

// clang-format off
constexpr CliOption kOptions[] = {
  // name, alias, value, value kind, group, commands, format, switch, reader, help
  {"--station", {}, "N|地名", OptionValue::Text, OptionGroup::Input, kRun | kEclipses | kAlign | kPlanets, kNoFormat, nullptr,
   ReadStationOption,
   "観測地の番号 0〜50、または地名（那覇、東　京 など。空白は数えない）。\n"
   "既定 0: 東京。知らない地名には近い地名を示す"},
  {"--place", {}, "地名", OptionValue::Text, OptionGroup::Input, kRun | kEclipses | kAlign | kPlanets, kNoFormat, nullptr, ReadPlace,
   "全国の市区町村（政令市の区も）の役所・役場の位置を観測地にする。\n"
   "漢字・ひらがな・カタカナ・ローマ字の名前か読み、その始めの部分、\n"
   "都道府県名付き（松本市、まつもと、長野県松本市、札幌市中央区）、\n"
   "または 6 桁の市区町村コード。標高 0 m（--elev で変えられる）、\n"
   "名前は市区町村名（--name で変えられる）。当たる市区町村が複数あれば\n"
   "候補（コード、都道府県、名前、読み）を示して終了コード 2。\n"
   "--station、--lon、--lat とは一緒に指定できない"},
  {"--lon", {}, "DEG", OptionValue::Text, OptionGroup::Input, kRun | kBatch | kEclipses | kAlign | kPlanets, kNoFormat, nullptr,
   ReadLongitude, "東経（度、世界測地系）。観測地の値に代えて使う"},
  {"--lat", {}, "DEG", OptionValue::Text, OptionGroup::Input, kRun | kBatch | kEclipses | kAlign | kPlanets, kNoFormat, nullptr,
   ReadLatitude, "北緯（度、世界測地系）"},
  {"--elev", {}, "M", OptionValue::Text, OptionGroup::Input, kRun | kBatch | kEclipses | kAlign | kPlanets, kNoFormat, nullptr,
   ReadElevation, "標高（ｍ）"},
  {"--name", {}, "NAME", OptionValue::Text, OptionGroup::Input, kRun | kBatch, kNoFormat, nullptr, ReadPlaceName,
   "観測地の名前。CSV の地名、iCalendar の日出・日没、PDF の表題、--batch の\n"
   "ファイル名に使う\n"
   "（省略すると --station の地名か --place の市区町村名。--lon、--lat を\n"
   "指定したときは名前なし）。\n"
   "書出ファイル（--format export）だけのときは指定できない"},
  {"--day", {}, "YYYYMMDD", OptionValue::Period, OptionGroup::Input, kRun | kPlanets, kNoFormat, nullptr, ReadDay,
   "1 日分"},
  {"--month", {}, "YYYYMM", OptionValue::Period, OptionGroup::Input, kRun | kAlmanac | kAlign, kNoFormat, nullptr,
   ReadMonth, "1 か月分"},
  {"--year", {}, "YYYY", OptionValue::Period, OptionGroup::Input, kRun | kBatch | kAlmanac | kEclipses | kAlign,
   kNoFormat, nullptr, ReadYear, "1 年分（2000〜2100 年）"},
  {"--hour", {}, "H", OptionValue::Text, OptionGroup::Input, kRun | kBatch, kNoFormat, nullptr, ReadHour,
   "月齢・潮汐の算定時刻 0, 6, 12, 18（既定 12）"},
  {"--decimals", {}, {}, OptionValue::None, OptionGroup::Input, kRun | kBatch, kNoFormat, &CliOptions::Decimals,
   nullptr, "時刻を 0.1 分、角度を 0.1 度まで表示する"},
  {"--encoding", {}, "E", OptionValue::Text, OptionGroup::File, kEvery, kNoFormat, nullptr, ReadEncoding,
   "sjis（既定。SJIS、cp932 も可）または utf-8（UTF-8、utf8 も可）。\n"
   "大文字・小文字は区別しない。書出ファイルだけに使う"},
  {"-o", "--output", "FILE", OptionValue::Text, OptionGroup::Target, kRun | kAlmanac | kEclipses | kList | kFind | kAlign | kPlanets,
   kNoFormat, nullptr, ReadOutput,
   "FILE に書き出す（計算が最後まで済んだときだけ置き換える）。\n"
   "省略すると標準出力へ"},
  {"--format", {}, "F", OptionValue::Text, OptionGroup::File, kRun | kBatch | kAlmanac | kEclipses | kAlign | kPlanets, kNoFormat,
   nullptr, ReadFormat, {}, FormatHelp},
  {"--bom", {}, {}, OptionValue::None, OptionGroup::File, kRun | kBatch, FileFormat::Csv,
   &CliOptions::ByteOrderMark, nullptr, "CSV の先頭に UTF-8 のバイト順マークを付ける（--format csv のとき）"},
  {"--extra", {}, {}, OptionValue::None, OptionGroup::File, kRun | kBatch, FileFormat::Csv, &CliOptions::CsvExtra,
   nullptr,
   "CSV の列の後に、市民・航海・天文薄明、ゴールデンアワー・ブルーアワー、\n"
   "昼の長さとその前日差、暗夜、月の輝面比と満ち欠けの列を加える（--format csv のとき）"},
  {"--ics-sun", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar, &CliOptions::IcsSun,
   nullptr,
   "iCalendar に各日の日出・日没も入れる（--format ics のとき）。--lon、--lat、\n"
   "--elev は --ics-sun、--ics-twilight、--ics-eclipses のどれかと一緒のときだけ\n"
   "（--lon、--lat は --name で暦に名前を付けるときも可）"},
  {"--ics-holidays", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar,
   &CliOptions::IcsHolidays, nullptr, "iCalendar に国民の祝日・休日も終日の予定として入れる（--format ics のとき）"},
  {"--ics-twilight", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar,
   &CliOptions::IcsTwilight, nullptr,
   "iCalendar に各日のゴールデンアワー・ブルーアワー（朝・夕）と暗夜（太陽が\n"
   "−18° より低く月が地平線の下の時間）の予定も入れる（--format ics のとき）"},
  {"--ics-eclipses", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar,
   &CliOptions::IcsEclipses, nullptr,
   "iCalendar に期間の日食・月食のうち観測地で見えるものを、その地点での見え方の\n"
   "名前で一つずつ、食の始めから終わり（月食は部分食、半影月食は半影食の間）\n"
   "までの予定として入れる。接触の時刻と食分つき。指定しなければ日食・月食は\n"
   "入れない（--format ics のとき）"},
  {"--ics-sky", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar, &CliOptions::IcsSky,
   nullptr,
   "iCalendar に期間の惑星現象（内合・外合・合・衝・最大離角・留・最大光度）、\n"
   "月と惑星・惑星どうしの接近、流星群の極大も時刻の予定として入れる\n"
   "（--format ics のとき）"},
  {"--ics-rekichu", {}, {}, OptionValue::None, OptionGroup::File, kRun, FileFormat::ICalendar,
   &CliOptions::IcsRekichu, nullptr,
   "iCalendar に各日の暦注を終日の予定として入れる。件名は選日（一粒万倍日、\n"
   "天赦日など）と十二直・二十八宿・日家九星の略（「天赦日・天一天上　除 角\n"
   "七赤」）、説明はそれぞれの名前と月家九星・年家九星。観測地によらない\n"
   "（--format ics のとき）"},
  {"--pdf", {}, "FILE", OptionValue::Text, OptionGroup::Target, kRun, kNoFormat, nullptr, ReadPdf,
   "月ごとの表（印刷用、A4 横、1 か月 1 ページ、月の満ち欠けの暦つき）を PDF で\n"
   "FILE に書く。--month か --year のときだけ。書出ファイル（または CSV）は\n"
   "-o を指定したときだけ書き、標準出力には出さない（--format、--encoding、\n"
   "--bom、--extra は -o と一緒のときだけ）"},
  {"--batch", {}, {}, OptionValue::None, OptionGroup::Command, kBatch, kNoFormat, &CliOptions::Batch, nullptr,
   "観測地と年の組ごとに一つずつ、書出ファイル（--format csv なら CSV）を\n"
   "--out-dir のフォルダに書く。一つのプロセスで -j 本のスレッドが計算する。\n"
   "ファイル名は詰め物の空白を除いた地名と年（「東京2024.txt」「津2024.txt」）。\n"
   "--lon、--lat の観測地は --name の名前、なければ「東経_北緯_」（\n"
   "「141.3469_43.0642_2024.txt」）。名前の / などは _ に置き換える。\n"
   "失敗した組は一行ずつ知らせて続け、一つでも失敗すると終了コード 1"},
  {"--stations", {}, "LIST", OptionValue::Text, OptionGroup::Input, kBatch, kNoFormat, nullptr, ReadStations,
   "--batch の観測地: all（0〜50 のすべて）、または 0-50、0,13,49、東京,那覇 の\n"
   "ような番号・範囲・地名の並び"},
  {"--places", {}, "LIST", OptionValue::Text, OptionGroup::Input, kBatch, kNoFormat, nullptr, ReadPlaces,
   "--batch の観測地を市区町村で: 松本市,諏訪市 のような --place の名前の並び。\n"
   "ファイル名は市区町村名と年（「松本市2024.txt」。同じ名前が二つあれば\n"
   "「東京都府中市2024.txt」）"},
  {"--years", {}, "A-B", OptionValue::Period, OptionGroup::Input, kBatch | kEclipses | kAlign, kNoFormat, nullptr,
   ReadYears, "--batch の年の範囲（例 2000-2100）。1 年なら --year YYYY"},
  {"--out-dir", {}, "DIR", OptionValue::Text, OptionGroup::Input, kBatch, kNoFormat, nullptr, ReadOutFolder,
   "--batch の書き出し先フォルダ（なければ作る）"},
  {"-j", "--jobs", "N", OptionValue::Text, OptionGroup::Input, kBatch, kNoFormat, nullptr, ReadJobs,
   "--batch の計算スレッド数（既定: プロセッサのコア数）"},
  {"--almanac", {}, {}, OptionValue::None, OptionGroup::Command, kAlmanac, kNoFormat, &CliOptions::Almanac,
   nullptr,
   "--month の月、--year の年の朔・上弦・望・下弦、24節気、土用・入梅・半夏、\n"
   "節分・彼岸入り・彼岸明け・八十八夜・二百十日・二百二十日、惑星現象、月と惑星・\n"
   "惑星どうしの接近（5° 未満）、流星群の極大を時刻順に一行ずつ\n"
   "「YYYY/MM/DD HH:MM 名前」（時刻のない雑節は「YYYY/MM/DD 名前」）で出力する\n"
   "（改行は LF。観測地によらないので --station、--lon などは指定しない。\n"
   "--format json で {\"date\", \"time\", \"kind\", \"name\"} の配列）。暦注は日ごとの注記で\n"
   "出来事ではないため、--rekichu のときだけ載せる"},
  {"--rekichu", {}, {}, OptionValue::None, OptionGroup::File, kAlmanac, kNoFormat, &CliOptions::Rekichu, nullptr,
   "--almanac の一覧に各日の暦注を、その日の最初の行として加える: 「YYYY/MM/DD\n"
   "暦注 十二直 除、二十八宿 角、日家九星 七赤金星、選日 天赦日・…」（選日の\n"
   "ない日は選日を省く）。--format json では kind \"rekichu\" の要素で、\"rekichu\" に\n"
   "{\"choku\"（十二直）, \"shuku\"（二十八宿）, \"kyusei\"（日家九星）, \"sennichi\"（選日の\n"
   "配列）}。--almanac のときだけ"},
  {"--eclipses", {}, {}, OptionValue::None, OptionGroup::Command, kEclipses, kNoFormat, &CliOptions::Eclipses,
   nullptr,
   "--year の年、--years の範囲の日食・月食を一行ずつ「YYYY/MM/DD HH:MM（食の最大）\n"
   "種類 食分」と観測地での各接触の時刻（見えなければ「この地点では見えない」）で\n"
   "出力する（--format json で {\"kind\", \"type\", \"greatest\", \"magnitude\", \"local\"}\n"
   "の配列。JSON は UTF-8 なので --encoding は指定しない）"},
  {"--align", {}, {}, OptionValue::None, OptionGroup::Command, kAlign, kNoFormat, &CliOptions::Align, nullptr,
   "--year、--years、--month の期間に、太陽か月（--body）の中心が観測地から見た目標\n"
   "（--target）の方位を通り、高さが目標の見かけの高度から 1° 以内のときを時刻順に一行ずつ\n"
   "「YYYY/MM/DD HH:MM:SS 日没側 方位 250.12° 高度 1.05° ずれ +0.02°」で出力する。\n"
   "最初の行は観測地から目標までの距離・方位・見かけの高度\n"
   "（ずれは天体の中心の高度から目標の見かけの高度を引いた角度。視半径を超えるものは\n"
   "行末に「かすめる」。目標の見かけの高度は地球の丸みと地上の大気差（係数 0.13）\n"
   "を入れた仰角。--format json で {\"date\", \"time\", \"body\", \"side\", \"azimuth\",\n"
   "\"altitude\", \"target\", \"offset\", \"grazing\", \"moon_age\", \"illumination\"} の配列、\n"
   "--format ics で撮影予定の iCalendar）。目標が観測地と同じ位置か地平線の下に\n"
   "隠れるときは誤りとして知らせる"},
  {"--target", {}, "名前", OptionValue::Text, OptionGroup::Input, kAlign, kNoFormat, nullptr, ReadTarget,
   "--align の目標: 組み込みの目標（富士山、東京スカイツリー、筑波山、北岳、\n"
   "槍ヶ岳、浅間山。空白は数えない）の名前。知らない名前には近い名前を示す。\n"
   "--target-lon、--target-lat を指定したときはその目標の名前（省略可）"},
  {"--target-lon", {}, "DEG", OptionValue::Text, OptionGroup::Input, kAlign, kNoFormat, nullptr,
   ReadTargetLongitude, "--align の目標の東経（世界測地系。度か 度分秒: 138.7275、138°43′39″）"},
  {"--target-lat", {}, "DEG", OptionValue::Text, OptionGroup::Input, kAlign, kNoFormat, nullptr,
   ReadTargetLatitude, "--align の目標の北緯（世界測地系。度か 度分秒）"},
  {"--target-height", {}, "M", OptionValue::Text, OptionGroup::Input, kAlign, kNoFormat, nullptr,
   ReadTargetHeight, "--align の目標の頂の標高（ｍ。既定 0）。--target-lon、--target-lat と一緒に"},
  {"--body", {}, "sun|moon", OptionValue::Text, OptionGroup::Input, kAlign, kNoFormat, nullptr, ReadBody,
   "--align の天体: sun（太陽）か moon（月。月齢と輝面比も出す）"},
  {"--planets", {}, {}, OptionValue::None, OptionGroup::Command, kPlanets, kNoFormat, &CliOptions::Planets, nullptr,
   "--day の日の水星〜海王星の七惑星それぞれの出・南中・入（時刻と方位・高度）、\n"
   "21 時の等級・太陽からの離角・星座、その夜の見頃（高度 10° 以上で太陽が −12°\n"
   "より低い間）を観測地で計算し、表で出力する。表の下に、その日の惑星現象と接近、\n"
   "その夜（12 時から翌 12 時）の月による惑星の食と流星群の極大（放射点の出入り）を\n"
   "一行ずつ加える（--format json でその日の JSON に \"planets\" を加えて出力する）"},
  {"--list-stations", {}, {}, OptionValue::None, OptionGroup::Command, kList, kNoFormat,
   &CliOptions::ListStations, nullptr,
   "組み込みの観測地 51 か所（番号、地名、東経、北緯、標高）を表示する\n"
   "（既定は UTF-8、--encoding sjis で Shift-JIS。ほかに指定できるのは -o だけ）"},
  {"--find", {}, "地名", OptionValue::Text, OptionGroup::Command, kFind, kNoFormat, nullptr, ReadFind,
   "--place と同じように市区町村を探し、当たるものを一行ずつ「コード 都道府県\n"
   "名前 読み」で表示する（計算はしない。名前がそのまま当たるものが先、\n"
   "あとは都道府県の順。既定は UTF-8、--encoding sjis で Shift-JIS。\n"
   "ほかに指定できるのは -o だけ）"},
  {"--version", {}, {}, OptionValue::None, OptionGroup::Command, kEvery, kNoFormat, &CliOptions::Version, nullptr,
   "版を表示する"},
  {"--help", "-h", {}, OptionValue::None, OptionGroup::Command, kEvery, kNoFormat, &CliOptions::Help, nullptr,
   "この説明を表示する"},
};
// clang-format on

}  // namespace

std::span<const CliOption> CliOptionTable() { return kOptions; }

const CliOption* FindCliOption(std::string_view name) {
  for (const CliOption& option : kOptions) {
    if (option.Name == name || (!option.Alias.empty() && option.Alias == name)) return &option;
  }
  return nullptr;
}

bool LooksLikeOption(std::string_view argument) {
  if (argument.size() > 2 && argument.starts_with("--")) return true;
  for (const CliOption& option : kOptions) {
    for (const std::string_view spelling : {option.Name, option.Alias}) {
      if (spelling.size() == 2 && spelling == argument) return true;
    }
  }
  return false;
}

}  // namespace nuvelo
