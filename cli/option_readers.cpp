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

[[noreturn]] void RefuseValue(const std::string& message) { throw InputError(message); }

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
    RefuseValue(std::string(option) + " には " + std::to_string(digits) + " 桁の数字を指定してください（「" +
                std::string(text) + "」）。");
  }
  options.Year = DigitsValue(text.substr(0, 4));
  options.Month = digits >= 6 ? DigitsValue(text.substr(4, 2)) : 1;
  options.Day = digits >= 8 ? DigitsValue(text.substr(6, 2)) : 1;
  if (!IsComputedYear(options.Year)) {
    RefuseValue(std::string(option) + " の年 " + std::to_string(options.Year) + " は範囲外です（" +
                ComputedYearsText() + "）。");
  }
  if (options.Month < 1 || options.Month > 12 || options.Day < 1 ||
      options.Day > DaysInMonth(options.Year, options.Month)) {
    RefuseValue(std::string(option) + " の「" + std::string(text) + "」は暦にない日付です。");
  }
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The built-in place of --station or of an item of --stations: its number (0 to 50), or its name with
// blanks not counted ("那覇", "東　京"). An unknown name is refused with the names close to it.
int ReadStation(std::string_view option, std::string_view text) {
  if (AllDigits(text)) {
    if (text.size() > 2 || DigitsValue(text) > 50) {
      RefuseValue(std::string(option) + " には 0〜50 の観測地番号か地名を指定してください（「" + std::string(text) +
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
  RefuseValue(message + "--list-stations で一覧を表示できます。");
}

// The places of --stations: "all", or numbers, ranges and names separated by commas ("0-50",
// "0,13,49", "0-5,13", "東京,那覇"), each place once, in the order first given.
std::vector<int> ReadStationList(std::string_view text) {
  const auto refuse = [&] {
    RefuseValue(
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
    RefuseValue("--years には 2000-2100 のように年の範囲を指定してください（「" + std::string(text) + "」）。");
  }
  options.FirstYear = DigitsValue(first);
  options.LastYear = DigitsValue(last);
  for (const int year : {options.FirstYear, options.LastYear}) {
    if (!IsComputedYear(year)) {
      RefuseValue("--years の年 " + std::to_string(year) + " は範囲外です（" + ComputedYearsText() + "）。");
    }
  }
  if (options.FirstYear > options.LastYear) {
    RefuseValue("--years の「" + std::string(text) + "」は始めの年が終わりの年より後です。");
  }
}

}  // namespace

void ReadStationOption(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.Station = ReadStation(option, value);
  r.Options.PlaceGiven = true;
}

void ReadLongitude(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.Longitude = std::string(value);
  r.Options.PlaceGiven = true;
}

void ReadLatitude(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.Latitude = std::string(value);
}

void ReadElevation(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.Elevation = std::string(value);
}

// The place's name goes into UTF-8 files as it is: it must be UTF-8 itself.
void ReadPlaceName(OptionReading& r, std::string_view, std::string_view value) {
  if (value.empty()) RefuseValue("--name に名前がありません。");
  const std::size_t valid = ValidUtf8Length(value);
  if (valid != value.size()) {
    char at[96];
    std::snprintf(at, sizeof at, "（%zu バイト目）", valid + 1);
    RefuseValue("--name の名前が UTF-8 の文字になっていません" + std::string(at) +
                "。端末やシェルの文字コードを UTF-8 にして指定してください。");
  }
  r.Options.PlaceName = std::string(value);
  r.Options.PlaceGiven = true;
}

// The target of --align: a built-in target's name, or the name of one typed with --target-lon and
// --target-lat.
void ReadTarget(OptionReading& r, std::string_view option, std::string_view value) {
  if (value.empty() || ValidUtf8Length(value) != value.size()) {
    RefuseValue(std::string(option) + " には目標の名前を UTF-8 の文字で指定してください。");
  }
  r.Options.TargetName = std::string(value);
}

// The typed target's longitude, latitude and height: read as the place fields read them (CliTarget).
void ReadTargetLongitude(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.TargetLongitude = std::string(value);
}
void ReadTargetLatitude(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.TargetLatitude = std::string(value);
}
void ReadTargetHeight(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.TargetHeight = std::string(value);
}

void ReadBody(OptionReading& r, std::string_view option, std::string_view value) {
  const std::string name = LowerAscii(value);
  if (name != "sun" && name != "moon") {
    RefuseValue(std::string(option) + " には sun か moon を指定してください（「" + std::string(value) + "」）。");
  }
  r.Options.Body = name == "sun" ? SkyBody::Sun : SkyBody::Moon;
}

namespace {

// A municipality's name or reading (--place, --find, an item of --places), UTF-8 as the table is.
std::string ReadTownQuery(std::string_view option, std::string_view value) {
  if (value.empty()) RefuseValue(std::string(option) + " に市区町村の名前がありません。");
  if (ValidUtf8Length(value) != value.size()) {
    RefuseValue(std::string(option) +
                " の名前が UTF-8 の文字になっていません。端末やシェルの文字コードを UTF-8 にして指定してください。");
  }
  return std::string(value);
}

}  // namespace

void ReadPlace(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.PlaceQuery = ReadTownQuery(option, value);
  r.Options.PlaceGiven = true;
}

void ReadFind(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.FindQuery = ReadTownQuery(option, value);
}

// The municipalities of --places: names separated by commas ("松本市,諏訪市"; "、" and "，" too).
void ReadPlaces(OptionReading& r, std::string_view option, std::string_view value) {
  std::string text(value);
  for (const std::string_view comma : {"、", "，"}) {
    for (std::size_t at; (at = text.find(comma)) != std::string::npos;) text.replace(at, comma.size(), ",");
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.find_first_not_of(" ") == std::string::npos) {
      RefuseValue("--places には 松本市,諏訪市 のように市区町村の名前をコンマで区切って指定してください（「" +
                  std::string(value) + "」）。");
    }
    r.Options.PlaceQueries.push_back(ReadTownQuery(option, item));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

void ReadDay(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.Kind = RunKind::Day;
  ReadDate(option, value, 8, r.Options);
}

void ReadMonth(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.Kind = RunKind::Month;
  ReadDate(option, value, 6, r.Options);
}

void ReadYear(OptionReading& r, std::string_view option, std::string_view value) {
  r.Options.Kind = RunKind::Year;
  ReadDate(option, value, 4, r.Options);
  r.Options.FirstYear = r.Options.LastYear = r.Options.Year;
}

void ReadYears(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.Kind = RunKind::Year;
  ReadYearRange(value, r.Options);
  r.Options.Year = r.Options.FirstYear;
}

void ReadHour(OptionReading& r, std::string_view, std::string_view value) {
  if (value != "0" && value != "6" && value != "12" && value != "18") {
    RefuseValue("--hour には 0、6、12、18 のどれかを指定してください（「" + std::string(value) + "」）。");
  }
  r.Options.MoonAgeHour = DigitsValue(value);
}

void ReadEncoding(OptionReading& r, std::string_view, std::string_view value) {
  const std::string name = LowerAscii(value);
  r.Options.EncodingGiven = true;
  if (name == "sjis" || name == "cp932" || name == "shift_jis" || name == "shift-jis") {
    r.Options.Encoding = TextEncoding::ShiftJis;
  } else if (name == "utf-8" || name == "utf8") {
    r.Options.Encoding = TextEncoding::Utf8;
  } else {
    RefuseValue("--encoding には sjis か utf-8 を指定してください（「" + std::string(value) + "」）。");
  }
}

void ReadOutput(OptionReading& r, std::string_view option, std::string_view value) {
  if (value.empty()) RefuseValue(std::string(option) + " にファイル名がありません。");
  r.Options.OutputFile = std::string(value);
}

// One of the formats' --format values (FileFormats).
void ReadFormat(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.FormatGiven = true;
  const FileFormatInfo* format = FileFormatNamed(LowerAscii(value));
  if (format == nullptr) {
    RefuseValue("--format には " + JoinedTexts(FileFormats, "、", [](const FileFormatInfo& f) { return f.CliName; }) +
                " のどれかを指定してください（「" + std::string(value) + "」）。");
  }
  r.Options.Format = format->Format;
}

void ReadPdf(OptionReading& r, std::string_view, std::string_view value) {
  if (value.empty()) RefuseValue("--pdf にファイル名がありません。");
  r.Options.PdfFile = std::string(value);
}

void ReadStations(OptionReading& r, std::string_view, std::string_view value) {
  r.Options.Stations = ReadStationList(value);
}

void ReadOutFolder(OptionReading& r, std::string_view, std::string_view value) {
  if (value.empty()) RefuseValue("--out-dir にフォルダ名がありません。");
  r.Options.OutFolder = std::string(value);
}

void ReadJobs(OptionReading& r, std::string_view option, std::string_view value) {
  if (!AllDigits(value) || value.size() > 3 || DigitsValue(value) < 1 || DigitsValue(value) > 256) {
    RefuseValue(std::string(option) + " には 1〜256 のスレッド数を指定してください（「" + std::string(value) +
                "」）。");
  }
  r.Options.Jobs = DigitsValue(value);
}

}  // namespace nuvelo
