#include "cli/cli_options.h"

#include <set>
#include <string>

#include "core/calculation_error.h"
#include "core/time_base.h"

namespace nuvelo {

namespace {

constexpr std::string_view kUsage =
    "使い方: nuvelo-cli [--station N] [--lon DEG --lat DEG [--elev M]]\n"
    "                   (--day YYYYMMDD | --month YYYYMM | --year YYYY)\n"
    "                   [--hour 0|6|12|18] [--decimals] [--encoding sjis|utf-8] [-o FILE]\n"
    "       nuvelo-cli --almanac (--month YYYYMM | --year YYYY) [--encoding sjis|utf-8] [-o FILE]\n"
    "       nuvelo-cli --list-stations [--encoding sjis|utf-8]\n"
    "       nuvelo-cli --version | --help\n"
    "\n"
    "指定した日・月・年の日出・日没・夜明・日暮・南中、月出・月没・月南中、月齢・潮汐、\n"
    "24節気を計算し、書出ファイルと同じ形式（Shift-JIS、CR 区切り）で出力します。\n"
    "\n"
    "  --station N        観測地の番号 0〜50（既定 0: 東京）\n"
    "  --lon DEG          東経（度、世界測地系）。観測地の値に代えて使う\n"
    "  --lat DEG          北緯（度、世界測地系）\n"
    "  --elev M           標高（ｍ）\n"
    "  --day YYYYMMDD     1 日分\n"
    "  --month YYYYMM     1 か月分\n"
    "  --year YYYY        1 年分（2000〜2100 年）\n"
    "  --hour H           月齢・潮汐の算定時刻 0, 6, 12, 18（既定 12）\n"
    "  --decimals         時刻を 0.1 分、角度を 0.1 度まで表示する\n"
    "  --encoding E       sjis（既定。SJIS、cp932 も可）または utf-8（UTF-8、utf8 も可）。\n"
    "                     大文字・小文字は区別しない\n"
    "  -o FILE            FILE に書き出す（計算が最後まで済んだときだけ置き換える）。\n"
    "                     省略すると標準出力へ\n"
    "  --almanac          --month の月、--year の年の朔・上弦・望・下弦、24節気、土用・入梅・半夏、\n"
    "                     節分・彼岸入り・彼岸明け・八十八夜・二百十日・二百二十日を時刻順に一行ずつ\n"
    "                     「YYYY/MM/DD HH:MM 名前」（時刻のない雑節は「YYYY/MM/DD 名前」）で出力する\n"
    "                     （改行は LF。観測地によらないので --station、--lon などは指定しない）\n"
    "  --list-stations    組み込みの観測地 51 か所（番号、地名、東経、北緯）を表示する\n"
    "                     （既定は UTF-8、--encoding sjis で Shift-JIS）\n"
    "  --version          版を表示する\n"
    "  --help             この説明を表示する\n"
    "\n"
    "各オプションは一度だけ指定できます。\n";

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
  if (options.Year < 2000 || options.Year > 2100) {
    Refuse(std::string(option) + " の年 " + std::to_string(options.Year) + " は範囲外です（2000〜2100 年）。");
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

// The option an argument names, "-o" and "--output" (and "-h", "--help") counting as one.
std::string_view CanonicalOption(std::string_view option) {
  if (option == "-o") return "--output";
  if (option == "-h") return "--help";
  return option;
}

// An argument that is an option rather than a value: "--" followed by a name, or a short option of
// the program. A negative number such as "-5" is a value.
bool LooksLikeOption(std::string_view argument) {
  return (argument.size() > 2 && argument.starts_with("--")) || argument == "-o" || argument == "-h";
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
    } else if (option == "--station") {
      const std::string_view text = value();
      if (!AllDigits(text) || text.size() > 2 || DigitsValue(text) > 50) {
        Refuse("--station には 0〜50 の観測地番号を指定してください（「" + std::string(text) + "」）。");
      }
      options.Station = DigitsValue(text);
    } else if (option == "--lon") {
      options.Longitude = std::string(value());
    } else if (option == "--lat") {
      options.Latitude = std::string(value());
    } else if (option == "--elev") {
      options.Elevation = std::string(value());
    } else if (option == "--day" || option == "--month" || option == "--year") {
      if (haveDate) Refuse("--day、--month、--year はどれか一つだけ指定してください。");
      haveDate = true;
      const std::string_view text = value();
      if (option == "--day") {
        options.Kind = RunKind::Day;
        ReadDate(option, text, 8, options);
      } else if (option == "--month") {
        options.Kind = RunKind::Month;
        ReadDate(option, text, 6, options);
      } else {
        options.Kind = RunKind::Year;
        ReadDate(option, text, 4, options);
      }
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
    } else {
      Refuse("不明なオプション「" + std::string(arguments[i]) + "」です。");
    }
  }
  if (options.Almanac && !options.Help && !options.Version) {
    if (options.ListStations) Refuse("--almanac と --list-stations は一緒に指定できません。");
    if (haveDate && options.Kind == RunKind::Day) {
      Refuse("--almanac は --day と一緒に指定できません。--month YYYYMM か --year YYYY で期間を指定してください。");
    }
    if (!haveDate) Refuse("--almanac には --month YYYYMM か --year YYYY で期間を指定してください。");
    // The list is the same everywhere: an option that chooses a place or a moon-age hour would change
    // nothing, and saying so is better than ignoring it.
    for (const std::string_view unused : {"--station", "--lon", "--lat", "--elev", "--hour", "--decimals"}) {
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
