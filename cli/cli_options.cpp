#include "cli/cli_options.h"

#include <set>
#include <string>

#include "cli/option_table.h"
#include "core/errors.h"
#include "version/version.h"

namespace nuvelo {

namespace {

[[noreturn]] void RefuseCombination(const std::string& message) { throw InputError(message); }

// The options given, each by its name (an alias counts as its option), and whether a period was.
class GivenOptions {
 public:
  GivenOptions(const std::set<std::string_view>& names, bool period) : names_(names), period_(period) {}
  bool operator()(std::string_view name) const { return names_.contains(name); }
  bool operator()(const CliOption& option) const { return names_.contains(option.Name); }
  bool Period() const { return period_; }

 private:
  const std::set<std::string_view>& names_;
  bool period_;
};

// The command the checks hold the options to: the first of the commands given, or a run of dates.
unsigned CommandOf(const CliOptions& options) {
  if (options.Eclipses) return kEclipsesCommand;
  if (options.Batch) return kBatchCommand;
  if (options.Almanac) return kAlmanacCommand;
  if (options.Planets) return kPlanetsCommand;
  if (options.ListStations) return kStationListCommand;
  if (options.FindQuery) return kFindCommand;
  if (options.Align) return kAlignCommand;
  return kRunCommand;
}

// An option of the batch alone, which is named as such wherever else it is given.
bool IsBatchOwn(const CliOption& option) {
  return option.Group != OptionGroup::Command && (option.Commands & kBatchCommand) && !(option.Commands & kRunCommand);
}

// The first option given (in the table's order) that `refused` refuses, or null.
template <typename Refused>
const CliOption* FirstRefused(const GivenOptions& given, Refused refused) {
  for (const CliOption& option : CliOptionTable()) {
    if (given(option) && refused(option)) return &option;
  }
  return nullptr;
}

std::string OptionName(const CliOption& option) { return std::string(option.Name); }

// The command whose own option `option` is (--almanac for --rekichu): the one command option that takes
// exactly the commands it takes; null for an option of several commands and for a command itself.
const CliOption* OwningCommand(const CliOption& option) {
  if (option.Group == OptionGroup::Command) return nullptr;
  for (const CliOption& command : CliOptionTable()) {
    if (command.Group == OptionGroup::Command && command.Commands == option.Commands) return &command;
  }
  return nullptr;
}

void CheckEclipseList(const CliOptions& options, const GivenOptions& given) {
  if (options.Batch || options.Almanac || options.ListStations || options.PdfFile) {
    RefuseCombination("--eclipses は --batch、--almanac、--list-stations、--pdf と一緒に指定できません。");
  }
  if (!given.Period() || given("--day") || given("--month")) {
    RefuseCombination("--eclipses には --year YYYY か --years YYYY-YYYY で年を指定してください。");
  }
  if (given("--format") && options.Format != FileFormat::Json)
    RefuseCombination("--eclipses に指定できる --format は json だけです。");
  if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
        return option.Group != OptionGroup::Command && !IsBatchOwn(option) && !(option.Commands & kEclipsesCommand);
      })) {
    RefuseCombination("--eclipses の一覧には " + OptionName(*unused) + " は指定できません。");
  }
}

// The list of passages over a target: its body, target and period, and nothing of a run of dates.
void CheckAlign(const CliOptions& options, const GivenOptions& given) {
  if (options.Batch || options.Almanac || options.Eclipses || options.ListStations || options.PdfFile) {
    RefuseCombination("--align は --batch、--almanac、--eclipses、--list-stations、--pdf と一緒に指定できません。");
  }
  if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
        return option.Group != OptionGroup::Command && !(option.Commands & kAlignCommand);
      })) {
    RefuseCombination("--align の一覧には " + OptionName(*unused) + " は指定できません。");
  }
  if (!given.Period() || given("--day")) {
    RefuseCombination("--align には --year YYYY、--years YYYY-YYYY か --month YYYYMM で期間を指定してください。");
  }
  if (!options.Body) RefuseCombination("--align には --body sun か --body moon で天体を指定してください。");
  if (options.TargetLongitude.has_value() != options.TargetLatitude.has_value()) {
    RefuseCombination("--target-lon と --target-lat は両方指定してください。");
  }
  if (options.TargetHeight && !options.TargetLongitude) {
    RefuseCombination("--target-height は --target-lon、--target-lat で位置を指定した目標の標高です。");
  }
  if (!options.TargetName && !options.TargetLongitude) {
    RefuseCombination(
        "--align には --target で目標の名前か、--target-lon と --target-lat で目標の位置を指定してください。");
  }
  if (given("--format") && options.Format != FileFormat::Json && options.Format != FileFormat::ICalendar) {
    RefuseCombination("--align に指定できる --format は json と ics だけです。");
  }
  if (options.EncodingGiven && given("--format")) {
    RefuseCombination(
        "--align の JSON と iCalendar は UTF-8 なので、--encoding は指定できません（一覧の文字だけに使います）。");
  }
}

void CheckBatch(const CliOptions& options, const GivenOptions& given) {
  if (options.Almanac || options.ListStations)
    RefuseCombination("--batch は --almanac、--list-stations と一緒に指定できません。");
  if (given("--day") || given("--month")) {
    RefuseCombination(
        "--batch は年ごとにファイルを書きます。--day、--month ではなく --year か --years で年を指定してください。");
  }
  if (given("--station")) RefuseCombination("--batch では観測地を --station ではなく --stations で指定してください。");
  if (given("-o")) RefuseCombination("--batch では -o ではなく --out-dir で書き出し先フォルダを指定してください。");
  if (given("--pdf")) RefuseCombination("--batch では --pdf は使えません。");
  if (const FileFormatInfo& format = FileFormatOf(options.Format); !format.Batch) {
    RefuseCombination("--batch では --format " + std::string(format.CliName) + " は使えません。" +
                      JoinedTexts(FileFormats, "、",
                                  [](const FileFormatInfo& f) { return f.Batch ? f.CliName : std::string_view(); }) +
                      " のどれかを指定してください。");
  }
  if (!given.Period()) RefuseCombination("--batch には --year YYYY か --years YYYY-YYYY で年を指定してください。");
  if (given("--place")) RefuseCombination("--batch では市区町村を --place ではなく --places で指定してください。");
  const bool typed = given("--lon") || given("--lat") || given("--elev");
  const bool towns = !options.PlaceQueries.empty();
  if (options.Stations.empty() && !typed && !towns)
    RefuseCombination("--batch には --stations か、--lon と --lat か、--places で観測地を指定してください。");
  if (towns && (!options.Stations.empty() || typed)) {
    RefuseCombination("--places と --stations、--lon、--lat、--elev は一緒に指定できません。");
  }
  if (towns && options.PlaceName)
    RefuseCombination("--places の観測地には --name は指定できません（名前は市区町村名です）。");
  if (!options.Stations.empty() && typed)
    RefuseCombination("--stations と --lon、--lat、--elev は一緒に指定できません。");
  if (!options.Stations.empty() && options.PlaceName) {
    RefuseCombination("--name は --lon、--lat で指定した観測地の名前です。--stations の観測地には指定できません。");
  }
  if (options.OutFolder.empty()) RefuseCombination("--batch には --out-dir で書き出し先フォルダを指定してください。");
}

// The lists of the almanac and of the places, and the month sheets.
void CheckListsAndSheets(const CliOptions& options, const GivenOptions& given) {
  if (options.Almanac && given("--format") && options.Format != FileFormat::Json) {
    RefuseCombination(
        "--almanac に指定できる --format は json だけです（暦の iCalendar ファイルは --format ics で書けます）。");
  }
  if (options.ListStations && given("--format"))
    RefuseCombination("--list-stations と --format は一緒に指定できません。");
  if (options.ListStations) {
    // The list is the same for every date, place and option of a run.
    if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
          return option.Group == OptionGroup::Input && !(option.Commands & kStationListCommand);
        })) {
      RefuseCombination("--list-stations の一覧は組み込みの観測地の表で、日付や観測地、計算の指定によらないため、" +
                        OptionName(*unused) + " は指定できません。");
    }
  }
  if (options.PdfFile && !options.Batch) {
    if (options.Almanac || options.ListStations)
      RefuseCombination("--pdf は --almanac、--list-stations と一緒に指定できません。");
    if (given("--day"))
      RefuseCombination("--pdf は月ごとの表です。--day ではなく --month か --year で期間を指定してください。");
    if (const FileFormatInfo& format = FileFormatOf(options.Format); !format.BesidePdf) {
      RefuseCombination("--pdf と --format " + std::string(format.CliName) + " は一緒に指定できません。");
    }
  }
}

// The choices of the run's file: each is refused where the file would ignore it.
void CheckFileChoices(const CliOptions& options, const GivenOptions& given) {
  const FileFormatInfo& format = FileFormatOf(options.Format);
  // An encoding given for a UTF-8 file would be ignored.
  if (options.EncodingGiven && !format.ShiftJis && !options.ListStations) {
    if (options.Eclipses) {
      RefuseCombination(
          "--eclipses の JSON は UTF-8 なので、--encoding は指定できません（一覧の文字だけに使います）。");
    }
    RefuseCombination("--encoding は" +
                      JoinedTexts(FileFormats, "、",
                                  [](const FileFormatInfo& f) {
                                    return f.ShiftJis
                                               ? std::string(f.Name) + "（--format " + std::string(f.CliName) + "）"
                                               : std::string();
                                  }) +
                      "だけに指定できます。" +
                      JoinedTexts(FileFormats, "、",
                                  [](const FileFormatInfo& f) {
                                    return f.ShiftJis || f.CliName.empty() ? std::string_view() : f.Name;
                                  }) +
                      " は UTF-8 です。");
  }
  // With --pdf alone the run's own file is not written: what only that file uses would be ignored.
  if (options.PdfFile && !options.OutputFile && !options.Batch) {
    if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
          return option.Group == OptionGroup::File && (!option.Format || FileFormatOf(*option.Format).BesidePdf);
        })) {
      RefuseCombination("--pdf だけでは書出ファイル（CSV など）を書かないため、" + OptionName(*unused) +
                        " は -o FILE と一緒のときだけ指定できます。");
    }
  }
  if (given("--name") && !format.PlaceName && !options.PdfFile && !options.Batch && !options.Almanac &&
      !options.Eclipses && !options.ListStations) {
    RefuseCombination(
        std::string(format.Name) + "には地名がないため、--name は指定できません（" +
        JoinedTexts(FileFormats, "、",
                    [](const FileFormatInfo& f) { return f.PlaceName && !f.CliName.empty() ? f.Name : ""; }) +
        "、--pdf、--batch で使います）。");
  }
  if (given("--hour") && !format.HourRefusal.empty())
    RefuseCombination(std::string(format.HourRefusal) + "--hour は指定できません。");
  if (given("--decimals") && !format.DecimalsRefusal.empty()) {
    RefuseCombination(std::string(format.DecimalsRefusal) + "--decimals は指定できません。");
  }
  if (const CliOption* foreign = FirstRefused(
          given, [&](const CliOption& option) { return option.Format && *option.Format != options.Format; })) {
    RefuseCombination(OptionName(*foreign) + " は --format " + std::string(FileFormatOf(*foreign->Format).CliName) +
                      " のときだけ指定できます。");
  }
  // Without the place's own events the calendar holds the almanac's, the same everywhere; the place
  // gives at most the calendar's name, which an elevation never gives, nor coordinates without --name.
  if (options.Format == FileFormat::ICalendar && !options.IcsSun && !options.IcsTwilight && !options.IcsEclipses &&
      !options.Align) {
    for (const std::string_view unused : {"--elev", "--lon", "--lat"}) {
      if (given(unused) && (unused == "--elev" || !options.PlaceName)) {
        RefuseCombination("iCalendar の暦の出来事は観測地によらないため、" + std::string(unused) +
                          " は --ics-sun、--ics-twilight、--ics-eclipses と一緒のときだけ指定できます（--lon、--lat は "
                          "--name で暦に名前を付けるときも可）。");
      }
    }
  }
}

// The list of municipalities takes the text to find, its encoding and -o, and nothing of a run.
void CheckFind(const CliOptions& options, const GivenOptions& given) {
  if (options.Batch || options.Almanac || options.Eclipses || options.ListStations) {
    RefuseCombination("--find は --batch、--almanac、--eclipses、--list-stations と一緒に指定できません。");
  }
  if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
        return option.Group != OptionGroup::Command && !(option.Commands & kFindCommand);
      })) {
    RefuseCombination("--find の一覧には " + OptionName(*unused) + " は指定できません。");
  }
}

// --place is the place itself: another choice of it beside would leave one of them unused.
void CheckPlaceChoice(const CliOptions& options, const GivenOptions& given) {
  if (!options.PlaceQuery || options.Batch) return;
  for (const std::string_view other : {"--station", "--lon", "--lat"}) {
    if (given(other))
      RefuseCombination("--place と " + std::string(other) + " は一緒に指定できません（観測地はどちらか一つです）。");
  }
}

// The options a command does not take, and those a format does not take.
void CheckCombinations(const CliOptions& options, const GivenOptions& given) {
  if (options.FindQuery) CheckFind(options, given);
  if (options.Eclipses) CheckEclipseList(options, given);
  if (options.Align) CheckAlign(options, given);
  const unsigned command = CommandOf(options);
  if (const CliOption* batchOwn = FirstRefused(
          given, [&](const CliOption& option) { return IsBatchOwn(option) && !(option.Commands & command); })) {
    RefuseCombination(OptionName(*batchOwn) + " は --batch のときだけ指定できます。");
  }
  if (const CliOption* own = FirstRefused(given, [&](const CliOption& option) {
        return OwningCommand(option) != nullptr && !(option.Commands & command);
      })) {
    RefuseCombination(OptionName(*own) + " は " + OptionName(*OwningCommand(*own)) + " のときだけ指定できます。");
  }
  if (options.Batch) CheckBatch(options, given);
  CheckPlaceChoice(options, given);
  CheckListsAndSheets(options, given);
  CheckFileChoices(options, given);
}

void CheckAlmanac(const CliOptions& options, const GivenOptions& given) {
  if (options.ListStations) RefuseCombination("--almanac と --list-stations は一緒に指定できません。");
  if (given.Period() && options.Kind == RunKind::Day) {
    RefuseCombination(
        "--almanac は --day と一緒に指定できません。--month YYYYMM か --year YYYY で期間を指定してください。");
  }
  if (!given.Period()) RefuseCombination("--almanac には --month YYYYMM か --year YYYY で期間を指定してください。");
  // The list is the same everywhere: an option that chooses a place or a moon-age hour would change
  // nothing, and saying so is better than ignoring it.
  if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
        return option.Group == OptionGroup::Input && !(option.Commands & kAlmanacCommand);
      })) {
    RefuseCombination("--almanac の一覧は観測地・月齢算定時刻によらないため、" + OptionName(*unused) +
                      " は指定できません。");
  }
}

void CheckPlanets(const CliOptions& options, const GivenOptions& given) {
  if (options.Almanac || options.Eclipses || options.ListStations || options.FindQuery || options.Align ||
      options.Batch || options.PdfFile) {
    RefuseCombination(
        "--planets は --almanac、--eclipses、--list-stations、--find、--align、--batch、--pdf "
        "と一緒に指定できません。");
  }
  if (!given.Period() || options.Kind != RunKind::Day)
    RefuseCombination("--planets には --day YYYYMMDD で日を指定してください。");
  if (given("--format") && options.Format != FileFormat::Json) {
    RefuseCombination("--planets に指定できる --format は json だけです。");
  }
  if (const CliOption* unused = FirstRefused(given, [](const CliOption& option) {
        return option.Group != OptionGroup::Command && !(option.Commands & kPlanetsCommand);
      })) {
    RefuseCombination("--planets には " + OptionName(*unused) + " は指定できません。");
  }
}

// "  --station N|地名   観測地の…": the option and its value in 19 columns of a terminal (a Japanese
// character takes two), then its help, each further line of it indented as far.
std::string HelpEntry(const CliOption& option) {
  std::string entry = "  " + std::string(option.Name);
  if (!option.Value.empty()) entry += " " + std::string(option.Value);
  std::size_t columns = 0;
  for (const char c : entry) {
    const auto byte = static_cast<unsigned char>(c);
    // A three- or four-byte character is a wide one; a continuation byte adds nothing.
    columns += byte < 0x80 ? 1 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  }
  entry.append(columns < 21 ? 21 - columns : 1, ' ');
  const std::string help = option.MakeHelp ? option.MakeHelp() : std::string(option.Help);
  for (const char c : help) entry += c == '\n' ? std::string("\n") + std::string(21, ' ') : std::string(1, c);
  return entry + "\n";
}

std::string UsageText() {
  const auto choices = [](bool (*chosen)(const FileFormatInfo&)) {
    return JoinedTexts(FileFormats, "|", [&](const FileFormatInfo& f) { return chosen(f) ? f.CliName : ""; });
  };
  const std::string formats = choices([](const FileFormatInfo&) { return true; });
  const std::string batchFormats = choices([](const FileFormatInfo& f) { return f.Batch; });
  const std::string pdfFormats = choices([](const FileFormatInfo& f) { return f.BesidePdf; });
  std::string text =
      "使い方: nuvelo-cli [--station N|地名 | --place 地名] [--lon DEG --lat DEG] [--elev M] [--name NAME]\n"
      "                   (--day YYYYMMDD | --month YYYYMM | --year YYYY)\n"
      "                   [--hour 0|6|12|18] [--decimals] [--encoding sjis|utf-8] [-o FILE]\n"
      "                   [--format " +
      formats +
      "] [--bom] [--extra] [--ics-sun] [--ics-holidays]\n"
      "                   [--ics-twilight] [--ics-eclipses] [--ics-rekichu]\n"
      "       nuvelo-cli [--station N|地名 | --place 地名] [--lon DEG --lat DEG] [--elev M] [--name NAME]\n"
      "                   (--month YYYYMM | --year YYYY) [--hour 0|6|12|18] [--decimals] --pdf FILE\n"
      "                   [-o FILE [--format " +
      pdfFormats +
      "] ...]\n"
      "       nuvelo-cli --batch (--stations LIST|all | --places LIST | --lon DEG --lat DEG [--elev M]\n"
      "                   [--name NAME])\n"
      "                   (--year YYYY | --years YYYY-YYYY) --out-dir DIR [-j N]\n"
      "                   [--hour 0|6|12|18] [--decimals] [--encoding sjis|utf-8] [--format " +
      batchFormats +
      "] [--bom]\n"
      "       nuvelo-cli --almanac (--month YYYYMM | --year YYYY) [--rekichu]\n"
      "                   [--encoding sjis|utf-8 | --format json] [-o FILE]\n"
      "       nuvelo-cli --eclipses (--year YYYY | --years YYYY-YYYY) [--station N|地名 | --place 地名]\n"
      "                   [--lon DEG --lat DEG] [--elev M]\n"
      "                   [--encoding sjis|utf-8 | --format json] [-o FILE]\n"
      "       nuvelo-cli --align (--target 名前 | --target-lon DEG --target-lat DEG [--target-height M]\n"
      "                   [--target 名前]) --body sun|moon (--year YYYY | --years YYYY-YYYY | --month YYYYMM)\n"
      "                   [--station N|地名 | --place 地名] [--lon DEG --lat DEG] [--elev M]\n"
      "                   [--encoding sjis|utf-8 | --format json|ics] [-o FILE]\n"
      "       nuvelo-cli --planets --day YYYYMMDD [--station N|地名 | --place 地名] [--lon DEG --lat DEG]\n"
      "                   [--elev M] [--encoding sjis|utf-8 | --format json] [-o FILE]\n"
      "       nuvelo-cli --list-stations [--encoding sjis|utf-8]\n"
      "       nuvelo-cli --find 地名 [--encoding sjis|utf-8] [-o FILE]\n"
      "       nuvelo-cli --version | --help\n"
      "\n"
      "指定した日・月・年の日出・日没・夜明・日暮・南中、月出・月没・月南中、月齢・潮汐、\n"
      "24節気を計算し、書出ファイルと同じ形式（Shift-JIS、CR 区切り）で出力します。標準出力が端末のときは、\n"
      "計算結果の一覧表と同じ見出しの表（1 日 1 行）を表示します（--format export なら書出ファイルの形式）。\n"
      "\n";
  for (const CliOption& option : CliOptionTable()) text += HelpEntry(option);
  return text +
         "\n"
         "各オプションは一度だけ指定できます。使われないオプションの組み合わせは誤りとして知らせます。\n"
         "終了コードは、成功で 0、オプションや入力の誤りで 2、\n"
         "計算できない日付やファイルの誤り（--batch では一つでも失敗した組があるとき）で 1 です。\n";
}

}  // namespace

std::string_view CliUsage() {
  static const std::string usage = UsageText();
  return usage;
}

std::string CliVersion() { return std::string("nuvelo-cli ") + NUVELO_VERSION + "\n"; }

CliOptions ParseCliOptions(std::span<const std::string_view> arguments) {
  CliOptions options;
  OptionReading reading{options};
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
    const CliOption* known = FindCliOption(option);
    // The last of two values would win silently; a repeated option is a mistake to point out.
    if (option.starts_with("-") && !seen.insert(known ? known->Name : option).second) {
      RefuseCombination(std::string(option) + " が二度指定されています。一度だけ指定してください。");
    }
    if (known == nullptr) RefuseCombination("不明なオプション「" + std::string(arguments[i]) + "」です。");
    if (known->Kind == OptionValue::None) {
      if (inlineValue) RefuseCombination(std::string(option) + " は値をとりません。");
      options.*known->Switch = true;
      continue;
    }
    if (known->Kind == OptionValue::Period) {
      if (reading.HavePeriod) RefuseCombination("--day、--month、--year、--years はどれか一つだけ指定してください。");
      reading.HavePeriod = true;
    }
    if (!inlineValue && (i + 1 >= arguments.size() || LooksLikeOption(arguments[i + 1]))) {
      RefuseCombination(std::string(option) + " に値がありません。");
    }
    known->Read(reading, option, inlineValue ? *inlineValue : arguments[++i]);
  }
  if (options.Help || options.Version) return options;
  const GivenOptions given(seen, reading.HavePeriod);
  CheckCombinations(options, given);
  if (options.Almanac) CheckAlmanac(options, given);
  if (options.Planets) CheckPlanets(options, given);
  if (!options.ListStations && !options.FindQuery) {
    if (!reading.HavePeriod) RefuseCombination("--day、--month、--year のどれかで日付を指定してください。");
    if (options.Longitude.has_value() != options.Latitude.has_value()) {
      RefuseCombination("--lon と --lat は両方指定してください。");
    }
  }
  return options;
}

}  // namespace nuvelo
