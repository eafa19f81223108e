#include "cli/cli_options.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "almanac/places.h"
#include "core/errors.h"
#include "core/time_base.h"
#include "text/utf8.h"
#include "version/version.h"

namespace nuvelo {

namespace {

constexpr std::string_view kUsage =
    "使い方: nuvelo-cli [--station N|地名] [--lon DEG --lat DEG [--elev M]] [--name NAME]\n"
    "                   (--day YYYYMMDD | --month YYYYMM | --year YYYY)\n"
    "                   [--hour 0|6|12|18] [--decimals] [--encoding sjis|utf-8] [-o FILE]\n"
    "                   [--format export|csv|ics|json] [--bom] [--extra] [--ics-sun] [--ics-holidays]\n"
    "                   [--ics-twilight] [--ics-eclipses]\n"
    "       nuvelo-cli [--station N|地名] [--lon DEG --lat DEG [--elev M]] [--name NAME]\n"
    "                   (--month YYYYMM | --year YYYY) [--hour 0|6|12|18] [--decimals] --pdf FILE\n"
    "                   [-o FILE [--format export|csv] ...]\n"
    "       nuvelo-cli --batch (--stations LIST|all | --lon DEG --lat DEG [--elev M] [--name NAME])\n"
    "                   (--year YYYY | --years YYYY-YYYY) --out-dir DIR [-j N]\n"
    "                   [--hour 0|6|12|18] [--decimals] [--encoding sjis|utf-8] [--format export|csv|json] [--bom]\n"
    "       nuvelo-cli --almanac (--month YYYYMM | --year YYYY) [--encoding sjis|utf-8 | --format json] [-o FILE]\n"
    "       nuvelo-cli --eclipses (--year YYYY | --years YYYY-YYYY) [--station N|地名] [--lon DEG --lat DEG [--elev "
    "M]]\n"
    "                   [--encoding sjis|utf-8 | --format json] [-o FILE]\n"
    "       nuvelo-cli --list-stations [--encoding sjis|utf-8]\n"
    "       nuvelo-cli --version | --help\n"
    "\n"
    "指定した日・月・年の日出・日没・夜明・日暮・南中、月出・月没・月南中、月齢・潮汐、\n"
    "24節気を計算し、書出ファイルと同じ形式（Shift-JIS、CR 区切り）で出力します。標準出力が端末のときは、\n"
    "計算結果の一覧表と同じ見出しの表（1 日 1 行）を表示します（--format export なら書出ファイルの形式）。\n"
    "\n"
    "  --station N|地名   観測地の番号 0〜50、または地名（那覇、東　京 など。空白は数えない）。\n"
    "                     既定 0: 東京。知らない地名には近い地名を示す\n"
    "  --lon DEG          東経（度、世界測地系）。観測地の値に代えて使う\n"
    "  --lat DEG          北緯（度、世界測地系）\n"
    "  --elev M           標高（ｍ）\n"
    "  --name NAME        観測地の名前。CSV の地名、iCalendar の日出・日没、PDF の表題、--batch の\n"
    "                     ファイル名に使う\n"
    "                     （省略すると --station の地名。--lon、--lat を指定したときは名前なし）。\n"
    "                     書出ファイル（--format export）だけのときは指定できない\n"
    "  --day YYYYMMDD     1 日分\n"
    "  --month YYYYMM     1 か月分\n"
    "  --year YYYY        1 年分（2000〜2100 年）\n"
    "  --hour H           月齢・潮汐の算定時刻 0, 6, 12, 18（既定 12）\n"
    "  --decimals         時刻を 0.1 分、角度を 0.1 度まで表示する\n"
    "  --encoding E       sjis（既定。SJIS、cp932 も可）または utf-8（UTF-8、utf8 も可）。\n"
    "                     大文字・小文字は区別しない。書出ファイルだけに使う\n"
    "  -o FILE            FILE に書き出す（計算が最後まで済んだときだけ置き換える）。\n"
    "                     省略すると標準出力へ\n"
    "  --format F         export（既定。書出ファイル）、csv（表計算用の CSV。UTF-8、RFC 4180）、\n"
    "                     ics（iCalendar。UTF-8。期間の朔・上弦・望・下弦、24節気、雑節。観測地を\n"
    "                     指定するとその名前を暦の名前にする）、json（スクリプト用。UTF-8。日ごとの\n"
    "                     オブジェクトの配列。時刻は \"HH:MM:SS\"、角度は度の数値、ない事象は null）。\n"
    "                     日出・日没などのない日（極夜・白夜）は、csv、ics、json では空・null として\n"
    "                     続け、書出ファイルでは計算できない日として止まる\n"
    "  --bom              CSV の先頭に UTF-8 のバイト順マークを付ける（--format csv のとき）\n"
    "  --extra            CSV の列の後に、市民・航海・天文薄明、ゴールデンアワー・ブルーアワー、\n"
    "                     昼の長さとその前日差、暗夜、月の輝面比と満ち欠けの列を加える（--format csv のとき）\n"
    "  --ics-sun          iCalendar に各日の日出・日没も入れる（--format ics のとき）。--lon、--lat、\n"
    "                     --elev は --ics-sun、--ics-twilight、--ics-eclipses のどれかと一緒のときだけ\n"
    "                     （--lon、--lat は --name で暦に名前を付けるときも可）\n"
    "  --ics-holidays     iCalendar に国民の祝日・休日も終日の予定として入れる（--format ics のとき）\n"
    "  --ics-twilight     iCalendar に各日のゴールデンアワー・ブルーアワー（朝・夕）と暗夜（太陽が\n"
    "                     −18° より低く月が地平線の下の時間）の予定も入れる（--format ics のとき）\n"
    "  --ics-eclipses     iCalendar に期間の日食・月食のうち観測地で見えるものを、その地点での見え方の\n"
    "                     名前で一つずつ、食の始めから終わり（月食は部分食、半影月食は半影食の間）\n"
    "                     までの予定として入れる。接触の時刻と食分つき。指定しなければ日食・月食は\n"
    "                     入れない（--format ics のとき）\n"
    "  --pdf FILE         月ごとの表（印刷用、A4 横、1 か月 1 ページ、月の満ち欠けの暦つき）を PDF で\n"
    "                     FILE に書く。--month か --year のときだけ。書出ファイル（または CSV）は\n"
    "                     -o を指定したときだけ書き、標準出力には出さない（--format、--encoding、\n"
    "                     --bom、--extra は -o と一緒のときだけ）\n"
    "  --batch            観測地と年の組ごとに一つずつ、書出ファイル（--format csv なら CSV）を\n"
    "                     --out-dir のフォルダに書く。一つのプロセスで -j 本のスレッドが計算する。\n"
    "                     ファイル名は詰め物の空白を除いた地名と年（「東京2024.txt」「津2024.txt」）。\n"
    "                     --lon、--lat の観測地は --name の名前、なければ「東経_北緯_」（\n"
    "                     「141.3469_43.0642_2024.txt」）。名前の / などは _ に置き換える。\n"
    "                     失敗した組は一行ずつ知らせて続け、一つでも失敗すると終了コード 1\n"
    "  --stations LIST    --batch の観測地: all（0〜50 のすべて）、または 0-50、0,13,49、東京,那覇 の\n"
    "                     ような番号・範囲・地名の並び\n"
    "  --years A-B        --batch の年の範囲（例 2000-2100）。1 年なら --year YYYY\n"
    "  --out-dir DIR      --batch の書き出し先フォルダ（なければ作る）\n"
    "  -j N               --batch の計算スレッド数（既定: プロセッサのコア数）\n"
    "  --almanac          --month の月、--year の年の朔・上弦・望・下弦、24節気、土用・入梅・半夏、\n"
    "                     節分・彼岸入り・彼岸明け・八十八夜・二百十日・二百二十日を時刻順に一行ずつ\n"
    "                     「YYYY/MM/DD HH:MM 名前」（時刻のない雑節は「YYYY/MM/DD 名前」）で出力する\n"
    "                     （改行は LF。観測地によらないので --station、--lon などは指定しない。\n"
    "                     --format json で {\"date\", \"time\", \"kind\", \"name\"} の配列）\n"
    "  --eclipses         --year の年、--years の範囲の日食・月食を一行ずつ「YYYY/MM/DD HH:MM（食の最大）\n"
    "                     種類 食分」と観測地での各接触の時刻（見えなければ「この地点では見えない」）で\n"
    "                     出力する（--format json で {\"kind\", \"type\", \"greatest\", \"magnitude\", \"local\"}\n"
    "                     の配列。JSON は UTF-8 なので --encoding は指定しない）\n"
    "  --list-stations    組み込みの観測地 51 か所（番号、地名、東経、北緯、標高）を表示する\n"
    "                     （既定は UTF-8、--encoding sjis で Shift-JIS。ほかに指定できるのは -o だけ）\n"
    "  --version          版を表示する\n"
    "  --help             この説明を表示する\n"
    "\n"
    "各オプションは一度だけ指定できます。使われないオプションの組み合わせは誤りとして知らせます。\n"
    "終了コードは、成功で 0、オプションや入力の誤りで 2、\n"
    "計算できない日付やファイルの誤り（--batch では一つでも失敗した組があるとき）で 1 です。\n";

[[noreturn]] void Refuse(const std::string& message) { throw InputError(message); }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int DigitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

// Reads the date of --day, --month or --year: `digits` digits, a year of 2000 to 2100, a calendar date.
void ReadDate(std::string_view option, std::string_view text, std::size_t digits, CliOptions& options) {
  if (text.size() != digits || !AllDigits(text)) {
    Refuse(std::string(option) + " には " + std::to_string(digits) + " 桁の数字を指定してください（「" +
           std::string(text) + "」）。");
  }
  options.Year = DigitsValue(text.substr(0, 4));
  options.Month = digits >= 6 ? DigitsValue(text.substr(4, 2)) : 1;
  options.Day = digits >= 8 ? DigitsValue(text.substr(6, 2)) : 1;
  if (!IsComputedYear(options.Year)) {
    Refuse(std::string(option) + " の年 " + std::to_string(options.Year) + " は範囲外です（" + ComputedYearsText() +
           "）。");
  }
  if (options.Month < 1 || options.Month > 12 || options.Day < 1 ||
      options.Day > DaysInMonth(options.Year, options.Month)) {
    Refuse(std::string(option) + " の「" + std::string(text) + "」は暦にない日付です。");
  }
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The option an argument names, "-o" and "--output" (and "-h", "--help", "-j", "--jobs") counting as one.
std::string_view CanonicalOption(std::string_view option) {
  if (option == "-o") return "--output";
  if (option == "-h") return "--help";
  if (option == "-j") return "--jobs";
  return option;
}

// The option as a message names it: the short form where there is one.
std::string ShownOption(std::string_view canonical) {
  if (canonical == "--output") return "-o";
  if (canonical == "--jobs") return "-j";
  return std::string(canonical);
}

// An argument that is an option rather than a value: "--" followed by a name, or a short option of
// the program. A negative number such as "-5" is a value.
bool LooksLikeOption(std::string_view argument) {
  return (argument.size() > 2 && argument.starts_with("--")) || argument == "-o" || argument == "-h" ||
         argument == "-j";
}

// The built-in place of --station or of an item of --stations: its number (0 to 50), or its name with
// blanks not counted ("那覇", "東　京"). An unknown name is refused with the names close to it.
int ReadStation(std::string_view option, std::string_view text) {
  if (AllDigits(text)) {
    if (text.size() > 2 || DigitsValue(text) > 50) {
      Refuse(std::string(option) + " には 0〜50 の観測地番号か地名を指定してください（「" + std::string(text) +
             "」）。");
    }
    return DigitsValue(text);
  }
  const StationTableRows table = StationTable();
  if (const std::optional<int> row = StationRowNamed(table, text)) return *row;
  std::string message = std::string(option) + " の「" + std::string(text) + "」という観測地はありません。";
  const std::vector<int> near = StationRowsNear(table, text);
  for (std::size_t i = 0; i < near.size(); ++i) {
    message += i == 0 ? "近い名前：" : "、";
    message += PlainPlaceName(table[static_cast<std::size_t>(near[i])].Name) + "（" + std::to_string(near[i]) + "）";
  }
  if (!near.empty()) message += "。";
  Refuse(message + "--list-stations で一覧を表示できます。");
}

// The places of --stations: "all", or numbers, ranges and names separated by commas ("0-50",
// "0,13,49", "0-5,13", "東京,那覇"), each place once, in the order first given.
std::vector<int> ReadStationList(std::string_view text) {
  const auto refuse = [&] {
    Refuse(
        "--stations には all か、0〜50 の観測地番号・範囲・地名の並び（0-50、0,13,49、東京,那覇 "
        "など）を指定してください（「" +
        std::string(text) + "」）。");
  };
  std::vector<int> stations;
  if (LowerAscii(text) == "all") {
    for (int station = 0; station <= 50; ++station) stations.push_back(station);
    return stations;
  }
  bool listed[51] = {};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (item.find_first_not_of("0123456789-") != std::string_view::npos) {
      const int station = ReadStation("--stations", item);
      if (!listed[station]) stations.push_back(station);
      listed[station] = true;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
      continue;
    }
    const std::size_t dash = item.find('-');
    const std::string_view first = item.substr(0, dash);
    const std::string_view last = dash == std::string_view::npos ? first : item.substr(dash + 1);
    if (!AllDigits(first) || !AllDigits(last) || first.size() > 2 || last.size() > 2) refuse();
    const int from = DigitsValue(first);
    const int to = DigitsValue(last);
    if (from > 50 || to > 50 || from > to) refuse();
    for (int station = from; station <= to; ++station) {
      if (!listed[station]) stations.push_back(station);
      listed[station] = true;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return stations;
}

// The years of --years: "FIRST-LAST", both within 2000 to 2100, FIRST not after LAST.
void ReadYearRange(std::string_view text, CliOptions& options) {
  const std::size_t dash = text.find('-');
  const std::string_view first = text.substr(0, dash);
  const std::string_view last = dash == std::string_view::npos ? std::string_view() : text.substr(dash + 1);
  if (first.size() != 4 || last.size() != 4 || !AllDigits(first) || !AllDigits(last)) {
    Refuse("--years には 2000-2100 のように年の範囲を指定してください（「" + std::string(text) + "」）。");
  }
  options.FirstYear = DigitsValue(first);
  options.LastYear = DigitsValue(last);
  for (const int year : {options.FirstYear, options.LastYear}) {
    if (!IsComputedYear(year)) {
      Refuse("--years の年 " + std::to_string(year) + " は範囲外です（" + ComputedYearsText() + "）。");
    }
  }
  if (options.FirstYear > options.LastYear) {
    Refuse("--years の「" + std::string(text) + "」は始めの年が終わりの年より後です。");
  }
}

// The options that only a batch uses, that a batch cannot use, and those that only one format uses.
void CheckCombinations(const CliOptions& options, const std::set<std::string_view>& seen, bool haveDate) {
  const auto given = [&](std::string_view option) { return seen.contains(option); };

  if (options.Eclipses) {
    if (options.Batch || options.Almanac || options.ListStations || options.PdfFile) {
      Refuse("--eclipses は --batch、--almanac、--list-stations、--pdf と一緒に指定できません。");
    }
    if (!haveDate || given("--day") || given("--month")) {
      Refuse("--eclipses には --year YYYY か --years YYYY-YYYY で年を指定してください。");
    }
    if (given("--format") && options.Format != FileFormat::Json)
      Refuse("--eclipses に指定できる --format は json だけです。");
    for (const std::string_view unused : {"--hour", "--decimals", "--bom", "--ics-sun", "--ics-holidays",
                                          "--ics-twilight", "--ics-eclipses", "--name"}) {
      if (given(unused)) Refuse("--eclipses の一覧には " + std::string(unused) + " は指定できません。");
    }
  }
  for (const std::string_view option : {"--stations", "--years", "--out-dir", "--jobs"}) {
    if (option == "--years" && options.Eclipses) continue;
    if (given(option) && !options.Batch) Refuse(ShownOption(option) + " は --batch のときだけ指定できます。");
  }
  if (options.Batch) {
    if (options.Almanac || options.ListStations) {
      Refuse("--batch は --almanac、--list-stations と一緒に指定できません。");
    }
    if (given("--day") || given("--month")) {
      Refuse(
          "--batch は年ごとにファイルを書きます。--day、--month ではなく --year か --years で年を指定してください。");
    }
    if (given("--station")) Refuse("--batch では観測地を --station ではなく --stations で指定してください。");
    if (given("--output")) Refuse("--batch では -o ではなく --out-dir で書き出し先フォルダを指定してください。");
    if (given("--pdf")) Refuse("--batch では --pdf は使えません。");
    if (options.Format == FileFormat::ICalendar) {
      Refuse("--batch では --format ics は使えません。export、csv、json のどれかを指定してください。");
    }
    if (!haveDate) Refuse("--batch には --year YYYY か --years YYYY-YYYY で年を指定してください。");
    const bool typed = given("--lon") || given("--lat") || given("--elev");
    if (options.Stations.empty() && !typed) {
      Refuse("--batch には --stations か、--lon と --lat で観測地を指定してください。");
    }
    if (!options.Stations.empty() && typed) {
      Refuse("--stations と --lon、--lat、--elev は一緒に指定できません。");
    }
    if (!options.Stations.empty() && options.PlaceName) {
      Refuse("--name は --lon、--lat で指定した観測地の名前です。--stations の観測地には指定できません。");
    }
    if (options.OutFolder.empty()) Refuse("--batch には --out-dir で書き出し先フォルダを指定してください。");
  }

  if (options.Almanac && given("--format") && options.Format != FileFormat::Json) {
    Refuse("--almanac に指定できる --format は json だけです（暦の iCalendar ファイルは --format ics で書けます）。");
  }
  if (options.ListStations && given("--format")) Refuse("--list-stations と --format は一緒に指定できません。");
  if (options.ListStations) {
    // The list is the same for every date, place and option of a run.
    for (const std::string_view unused :
         {"--day", "--month", "--year", "--station", "--lon", "--lat", "--elev", "--name", "--hour", "--decimals"}) {
      if (given(unused)) {
        Refuse("--list-stations の一覧は組み込みの観測地の表で、日付や観測地、計算の指定によらないため、" +
               std::string(unused) + " は指定できません。");
      }
    }
  }
  if (options.PdfFile && !options.Batch) {
    if (options.Almanac || options.ListStations) Refuse("--pdf は --almanac、--list-stations と一緒に指定できません。");
    if (given("--day")) Refuse("--pdf は月ごとの表です。--day ではなく --month か --year で期間を指定してください。");
    if (options.Format == FileFormat::ICalendar) Refuse("--pdf と --format ics は一緒に指定できません。");
  }
  // CSV, iCalendar and JSON files are UTF-8 by definition; an encoding given for them would be ignored.
  if (options.EncodingGiven && options.Format != FileFormat::Export && !options.ListStations) {
    Refuse(options.Eclipses
               ? std::string(
                     "--eclipses の JSON は UTF-8 なので、--encoding は指定できません（一覧の文字だけに使います）。")
               : std::string("--encoding は書出ファイル（--format export）だけに指定できます。CSV、iCalendar、JSON は "
                             "UTF-8 です。"));
  }
  // With --pdf alone the run's own file is not written: what only that file uses would be ignored.
  if (options.PdfFile && !options.OutputFile && !options.Batch) {
    for (const std::string_view unused : {"--format", "--encoding", "--bom", "--extra"}) {
      if (given(unused)) {
        Refuse("--pdf だけでは書出ファイル（CSV など）を書かないため、" + std::string(unused) +
               " は -o FILE と一緒のときだけ指定できます。");
      }
    }
  }
  // The export file holds no place name: --name is for the files and batches that show one.
  if (given("--name") && options.Format == FileFormat::Export && !options.PdfFile && !options.Batch &&
      !options.Almanac && !options.Eclipses && !options.ListStations) {
    Refuse(
        "書出ファイルには地名がないため、--name は指定できません（CSV、iCalendar、JSON、--pdf、--batch で使います）。");
  }
  if (options.Format == FileFormat::Json && given("--decimals")) {
    Refuse("JSON の時刻はいつも秒まで、角度は値のままなので、--decimals は指定できません。");
  }
  if (options.ByteOrderMark && options.Format != FileFormat::Csv) {
    Refuse("--bom は --format csv のときだけ指定できます。");
  }
  if (options.IcsSun && options.Format != FileFormat::ICalendar) {
    Refuse("--ics-sun は --format ics のときだけ指定できます。");
  }
  if (options.IcsHolidays && options.Format != FileFormat::ICalendar) {
    Refuse("--ics-holidays は --format ics のときだけ指定できます。");
  }
  if (options.IcsTwilight && options.Format != FileFormat::ICalendar) {
    Refuse("--ics-twilight は --format ics のときだけ指定できます。");
  }
  if (options.IcsEclipses && options.Format != FileFormat::ICalendar) {
    Refuse("--ics-eclipses は --format ics のときだけ指定できます。");
  }
  if (options.CsvExtra && options.Format != FileFormat::Csv) {
    Refuse("--extra は --format csv のときだけ指定できます。");
  }
  if (options.Format == FileFormat::ICalendar) {
    for (const std::string_view unused : {"--hour", "--decimals"}) {
      if (given(unused))
        Refuse("iCalendar ファイルは月齢・小数点以下表示によらないため、" + std::string(unused) +
               " は指定できません。");
    }
    // Without the place's own events the calendar holds the almanac's, the same everywhere; the place
    // gives at most the calendar's name, which an elevation never gives, nor coordinates without --name.
    if (!options.IcsSun && !options.IcsTwilight && !options.IcsEclipses) {
      for (const std::string_view unused : {"--elev", "--lon", "--lat"}) {
        if (given(unused) && (unused == "--elev" || !options.PlaceName)) {
          Refuse("iCalendar の暦の出来事は観測地によらないため、" + std::string(unused) +
                 " は --ics-sun、--ics-twilight、--ics-eclipses と一緒のときだけ指定できます（--lon、--lat は "
                 "--name で暦に名前を付けるときも可）。");
        }
      }
    }
  }
}

}  // namespace

std::string_view CliUsage() { return kUsage; }

std::string CliVersion() { return std::string("nuvelo-cli ") + NUVELO_VERSION + "\n"; }

CliOptions ParseCliOptions(std::span<const std::string_view> arguments) {
  CliOptions options;
  bool haveDate = false;
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view option = arguments[i];
    std::optional<std::string_view> inlineValue;
    if (option.starts_with("--")) {
      if (const std::size_t equals = option.find('='); equals != std::string_view::npos) {
        inlineValue = option.substr(equals + 1);
        option = option.substr(0, equals);
      }
    }
    // The last of two values would win silently; a repeated option is a mistake to point out.
    if (option.starts_with("-") && !seen.insert(CanonicalOption(option)).second) {
      Refuse(std::string(option) + " が二度指定されています。一度だけ指定してください。");
    }
    const auto value = [&]() -> std::string_view {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= arguments.size() || LooksLikeOption(arguments[i + 1])) {
        Refuse(std::string(option) + " に値がありません。");
      }
      return arguments[++i];
    };
    const auto noValue = [&] {
      if (inlineValue) Refuse(std::string(option) + " は値をとりません。");
    };

    if (option == "--help" || option == "-h") {
      noValue();
      options.Help = true;
    } else if (option == "--version") {
      noValue();
      options.Version = true;
    } else if (option == "--list-stations") {
      noValue();
      options.ListStations = true;
    } else if (option == "--almanac") {
      noValue();
      options.Almanac = true;
    } else if (option == "--eclipses") {
      noValue();
      options.Eclipses = true;
    } else if (option == "--station") {
      options.Station = ReadStation("--station", value());
      options.PlaceGiven = true;
    } else if (option == "--lon") {
      options.Longitude = std::string(value());
      options.PlaceGiven = true;
    } else if (option == "--lat") {
      options.Latitude = std::string(value());
    } else if (option == "--elev") {
      options.Elevation = std::string(value());
    } else if (option == "--day" || option == "--month" || option == "--year" || option == "--years") {
      if (haveDate) Refuse("--day、--month、--year、--years はどれか一つだけ指定してください。");
      haveDate = true;
      const std::string_view text = value();
      if (option == "--day") {
        options.Kind = RunKind::Day;
        ReadDate(option, text, 8, options);
      } else if (option == "--month") {
        options.Kind = RunKind::Month;
        ReadDate(option, text, 6, options);
      } else if (option == "--year") {
        options.Kind = RunKind::Year;
        ReadDate(option, text, 4, options);
      } else {
        options.Kind = RunKind::Year;
        ReadYearRange(text, options);
        options.Year = options.FirstYear;
      }
      if (options.Kind == RunKind::Year && option == "--year") options.FirstYear = options.LastYear = options.Year;
    } else if (option == "--hour") {
      const std::string_view text = value();
      if (text != "0" && text != "6" && text != "12" && text != "18") {
        Refuse("--hour には 0、6、12、18 のどれかを指定してください（「" + std::string(text) + "」）。");
      }
      options.MoonAgeHour = DigitsValue(text);
    } else if (option == "--decimals") {
      noValue();
      options.Decimals = true;
    } else if (option == "--encoding") {
      const std::string_view text = value();
      const std::string name = LowerAscii(text);
      options.EncodingGiven = true;
      if (name == "sjis" || name == "cp932" || name == "shift_jis" || name == "shift-jis") {
        options.Encoding = TextEncoding::ShiftJis;
      } else if (name == "utf-8" || name == "utf8") {
        options.Encoding = TextEncoding::Utf8;
      } else {
        Refuse("--encoding には sjis か utf-8 を指定してください（「" + std::string(text) + "」）。");
      }
    } else if (option == "-o" || option == "--output") {
      const std::string_view text = value();
      if (text.empty()) Refuse(std::string(option) + " にファイル名がありません。");
      options.OutputFile = std::string(text);
    } else if (option == "--format") {
      const std::string_view text = value();
      const std::string name = LowerAscii(text);
      options.FormatGiven = true;
      if (name == "export") {
        options.Format = FileFormat::Export;
      } else if (name == "csv") {
        options.Format = FileFormat::Csv;
      } else if (name == "ics") {
        options.Format = FileFormat::ICalendar;
      } else if (name == "json") {
        options.Format = FileFormat::Json;
      } else {
        Refuse("--format には export、csv、ics、json のどれかを指定してください（「" + std::string(text) + "」）。");
      }
    } else if (option == "--bom") {
      noValue();
      options.ByteOrderMark = true;
    } else if (option == "--ics-sun") {
      noValue();
      options.IcsSun = true;
    } else if (option == "--ics-holidays") {
      noValue();
      options.IcsHolidays = true;
    } else if (option == "--ics-twilight") {
      noValue();
      options.IcsTwilight = true;
    } else if (option == "--ics-eclipses") {
      noValue();
      options.IcsEclipses = true;
    } else if (option == "--extra") {
      noValue();
      options.CsvExtra = true;
    } else if (option == "--name") {
      const std::string_view text = value();
      if (text.empty()) Refuse("--name に名前がありません。");
      // The name goes into UTF-8 files as it is: it must be UTF-8 itself.
      const std::size_t valid = ValidUtf8Length(text);
      if (valid != text.size()) {
        char at[96];
        std::snprintf(at, sizeof at, "（%zu バイト目）", valid + 1);
        Refuse("--name の名前が UTF-8 の文字になっていません" + std::string(at) +
               "。端末やシェルの文字コードを UTF-8 にして指定してください。");
      }
      options.PlaceName = std::string(text);
      options.PlaceGiven = true;
    } else if (option == "--pdf") {
      const std::string_view text = value();
      if (text.empty()) Refuse("--pdf にファイル名がありません。");
      options.PdfFile = std::string(text);
    } else if (option == "--batch") {
      noValue();
      options.Batch = true;
    } else if (option == "--stations") {
      options.Stations = ReadStationList(value());
    } else if (option == "--out-dir") {
      const std::string_view text = value();
      if (text.empty()) Refuse("--out-dir にフォルダ名がありません。");
      options.OutFolder = std::string(text);
    } else if (option == "-j" || option == "--jobs") {
      const std::string_view text = value();
      if (!AllDigits(text) || text.size() > 3 || DigitsValue(text) < 1 || DigitsValue(text) > 256) {
        Refuse(std::string(option) + " には 1〜256 のスレッド数を指定してください（「" + std::string(text) + "」）。");
      }
      options.Jobs = DigitsValue(text);
    } else {
      Refuse("不明なオプション「" + std::string(arguments[i]) + "」です。");
    }
  }
  if (!options.Help && !options.Version) CheckCombinations(options, seen, haveDate);
  if (options.Almanac && !options.Help && !options.Version) {
    if (options.ListStations) Refuse("--almanac と --list-stations は一緒に指定できません。");
    if (haveDate && options.Kind == RunKind::Day) {
      Refuse("--almanac は --day と一緒に指定できません。--month YYYYMM か --year YYYY で期間を指定してください。");
    }
    if (!haveDate) Refuse("--almanac には --month YYYYMM か --year YYYY で期間を指定してください。");
    // The list is the same everywhere: an option that chooses a place or a moon-age hour would change
    // nothing, and saying so is better than ignoring it.
    for (const std::string_view unused : {"--station", "--lon", "--lat", "--elev", "--name", "--hour", "--decimals"}) {
      if (seen.contains(unused)) {
        Refuse("--almanac の一覧は観測地・月齢算定時刻によらないため、" + std::string(unused) + " は指定できません。");
      }
    }
  }
  if (!options.Help && !options.Version && !options.ListStations) {
    if (!haveDate) Refuse("--day、--month、--year のどれかで日付を指定してください。");
    if (options.Longitude.has_value() != options.Latitude.has_value()) {
      Refuse("--lon と --lat は両方指定してください。");
    }
  }
  return options;
}

}  // namespace nuvelo
