// The PDF file of month sheets, made as nuvelo-cli makes it: no Qt application of the test's own, so the
// drawing library starts and ends its own offscreen session for each file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "drawing/drawing_session.h"
#include "drawing/month_sheet.h"
#include "drawing/month_sheets_pdf.h"
#include "output/month_sheets.h"
#include "record_run.h"

namespace nuvelo {
namespace {

using testing_support::DaysOf;

PlaceTexts Tokyo() { return StationPlaceTexts(StationTable(), 0, CommandLinePlace{}); }

std::string SheetsPdf(RunKind kind, const CalendarDate& date, bool decimals) {
  return MonthSheetsPdf(MonthSheetsOf(DaysOf(kind, date, Tokyo(), 12, decimals), {"東　京　", Tokyo(), 12, decimals}));
}

// A reader of what the tests look at in a PDF file, written for the test: page objects, media boxes and
// the streams of objects named by number, inflated where they are Flate-compressed.
class PdfReader {
 public:
  explicit PdfReader(std::string bytes) : bytes_(std::move(bytes)) {}

  // Page objects ("/Type /Page"), not the page tree ("/Type /Pages").
  int PageCount() const {
    int pages = 0;
    for (std::size_t at = bytes_.find("/Type /Page"); at != std::string::npos;
         at = bytes_.find("/Type /Page", at + 1)) {
      if (bytes_.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
  }

  // Width and height of each page's media box in points.
  std::vector<std::pair<double, double>> MediaBoxes() const {
    std::vector<std::pair<double, double>> boxes;
    for (std::size_t at = bytes_.find("/MediaBox ["); at != std::string::npos;
         at = bytes_.find("/MediaBox [", at + 1)) {
      const char* p = bytes_.c_str() + at + 11;
      char* end = nullptr;
      const double x0 = std::strtod(p, &end);
      const double y0 = std::strtod(end, &end);
      const double x1 = std::strtod(end, &end);
      const double y1 = std::strtod(end, &end);
      boxes.emplace_back(x1 - x0, y1 - y0);
    }
    return boxes;
  }

  // The number of the object that `key` refers to ("/FontFile2 68 0 R" gives 68), or -1.
  int Reference(const std::string& key) const {
    const std::size_t at = bytes_.find(key + " ");
    if (at == std::string::npos) return -1;
    return std::atoi(bytes_.c_str() + at + key.size() + 1);
  }

  // The dictionary text of object `number` up to its stream, or the whole object.
  std::string Dictionary(int number) const {
    const std::size_t start = ObjectStart(number);
    if (start == std::string::npos) return {};
    const std::size_t end = std::min(bytes_.find("stream\n", start), bytes_.find("endobj", start));
    return bytes_.substr(start, end - start);
  }

  // The content of the stream of object `number`, inflated when it is Flate-compressed.
  std::string Stream(int number) const {
    const std::size_t start = ObjectStart(number);
    if (start == std::string::npos) return {};
    const std::size_t begin = bytes_.find("stream\n", start) + 7;
    const std::size_t end = bytes_.find("endstream", begin);
    const std::string raw = bytes_.substr(begin, end - begin);
    if (Dictionary(number).find("/FlateDecode") == std::string::npos) return raw;
    // qUncompress takes zlib data behind its expected size (a guess is enough: it grows the buffer).
    QByteArray zlib(4, '\0');
    const quint32 guess = static_cast<quint32>(raw.size() * 8);
    for (int i = 0; i < 4; ++i) zlib[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xff);
    zlib.append(raw.data(), static_cast<qsizetype>(raw.size()));
    const QByteArray inflated = qUncompress(zlib);
    return std::string(inflated.constData(), static_cast<std::size_t>(inflated.size()));
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::size_t ObjectStart(int number) const {
    const std::string head = "\n" + std::to_string(number) + " 0 obj";
    const std::size_t at = bytes_.find(head);
    return at == std::string::npos ? at : at + head.size();
  }

  std::string bytes_;
};

// The characters a ToUnicode CMap maps glyphs to: every four-digit hex code after its code space.
std::set<char32_t> MappedCharacters(const std::string& cmap) {
  std::set<char32_t> characters;
  for (std::size_t at = cmap.find('<', cmap.find("endcodespacerange")); at != std::string::npos;
       at = cmap.find('<', at + 1)) {
    if (at + 5 < cmap.size() && cmap[at + 5] == '>') {
      characters.insert(static_cast<char32_t>(std::strtoul(cmap.substr(at + 1, 4).c_str(), nullptr, 16)));
    }
  }
  return characters;
}

std::u32string Utf32(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QList<uint> codes = text.toUcs4();
  return std::u32string(codes.begin(), codes.end());
}

std::string Utf16Be(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string bytes = "\xFE\xFF";
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() >> 8);
    bytes += static_cast<char>(c.unicode() & 0xff);
  }
  return bytes;
}

// A year run gives twelve A4 landscape pages titled after the place and the months, made by nuvelo.
TEST(MonthSheetsPdf, YearRunGivesTwelveA4LandscapePages) {
  const PdfReader pdf(SheetsPdf(RunKind::Year, {2024, 1, 1}, false));
  ASSERT_TRUE(pdf.Bytes().starts_with("%PDF-1."));
  EXPECT_NE(pdf.Bytes().find("%%EOF", pdf.Bytes().size() - 8), std::string::npos);
  EXPECT_EQ(pdf.PageCount(), 12);
  const auto boxes = pdf.MediaBoxes();
  ASSERT_EQ(boxes.size(), 12u);
  for (const auto& [width, height] : boxes) {
    // A4 is 841.89 x 595.28 points; within a point for the writer's rounding.
    EXPECT_NEAR(width, 842.0, 1.0);
    EXPECT_NEAR(height, 595.0, 1.0);
  }
  EXPECT_NE(pdf.Bytes().find("/Title (" + Utf16Be("東京　2024年1月～12月") + ")"), std::string::npos);
  EXPECT_NE(pdf.Bytes().find("/Creator (" + Utf16Be("nuvelo") + ")"), std::string::npos);
}

// The Japanese texts are written as text in a font that travels with the file: a subset of IPA P Gothic
// (or IPA Gothic) as an embedded TrueType program, with a ToUnicode map that holds the page's characters.
TEST(MonthSheetsPdf, JapaneseTextIsInAnEmbeddedSubsetOfIpaGothic) {
  const PdfReader pdf(SheetsPdf(RunKind::Month, {2024, 5, 1}, false));

  const int fontFile = pdf.Reference("/FontFile2");
  ASSERT_GT(fontFile, 0) << "no embedded TrueType font";
  // The font's name: a subset's is six capital letters and a plus sign before the font's own name.
  const std::size_t name = pdf.Bytes().find("/FontName /");
  ASSERT_NE(name, std::string::npos);
  const std::size_t nameStart = name + 11;
  const std::string fontName = pdf.Bytes().substr(nameStart, pdf.Bytes().find_first_of(" \n", nameStart) - nameStart);
  EXPECT_TRUE(std::regex_match(fontName, std::regex("[A-Z]{6}\\+IPAP?Gothic"))) << fontName;

  // The font program is TrueType and holds a few hundred glyphs at most (the whole font has 12728).
  const std::string program = pdf.Stream(fontFile);
  ASSERT_GT(program.size(), 12u);
  EXPECT_EQ(program.substr(0, 4), std::string("\0\1\0\0", 4));
  const int tables = (static_cast<unsigned char>(program[4]) << 8) | static_cast<unsigned char>(program[5]);
  int glyphs = -1;
  for (int t = 0; t < tables; ++t) {
    const std::size_t entry = 12 + 16 * static_cast<std::size_t>(t);
    if (program.compare(entry, 4, "maxp") != 0) continue;
    std::size_t offset = 0;
    for (int i = 0; i < 4; ++i)
      offset = offset << 8 | static_cast<unsigned char>(program[entry + 8 + static_cast<std::size_t>(i)]);
    glyphs = (static_cast<unsigned char>(program[offset + 4]) << 8) | static_cast<unsigned char>(program[offset + 5]);
  }
  EXPECT_GT(glyphs, 50);
  EXPECT_LT(glyphs, 1000);

  const int toUnicode = pdf.Reference("/ToUnicode");
  ASSERT_GT(toUnicode, 0);
  const std::set<char32_t> mapped = MappedCharacters(pdf.Stream(toUnicode));
  for (const char* text : {"東京　2024年5月", "東経 139.741464°", "年 月 日", "日出方位日没夜明日暮日南中高度",
                           "月出月没月南中月齢潮汐24節気時刻", "（日）（土）", "小潮大潮立夏小満", "朔上弦望下弦"}) {
    SCOPED_TRACE(text);
    for (char32_t c : Utf32(text)) {
      if (c == U' ') continue;
      EXPECT_TRUE(mapped.contains(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// A month run gives one page, with tenths too; each file starts and ends a drawing session of its own,
// one after the other.
TEST(MonthSheetsPdf, MonthAndDayRunsGiveOnePage) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const PdfReader month(SheetsPdf(RunKind::Month, {2000, 2, 1}, true));
    EXPECT_EQ(month.PageCount(), 1);
    ASSERT_EQ(month.MediaBoxes().size(), 1u);
    EXPECT_NEAR(month.MediaBoxes().front().first, 842.0, 1.0);
    EXPECT_NE(month.Bytes().find("/Title (" + Utf16Be("東京　2000年2月") + ")"), std::string::npos);
    const PdfReader day(SheetsPdf(RunKind::Day, {2100, 12, 31}, false));
    EXPECT_EQ(day.PageCount(), 1);
  }
}

// A place name with characters that no font can draw (here an unassigned code point and one of private
// use) is refused with the characters named, not drawn as empty boxes; characters IPA Gothic lacks but
// another installed font has are drawn with that one. A long name is shortened in its middle on the
// sheet, keeping its start and the month.
TEST(MonthSheetsPdf, NamesTheFontCannotDrawAreRefusedAndLongNamesShortened) {
  const std::vector<DayResult> records = DaysOf(RunKind::Month, {2024, 5, 1}, Tokyo(), 12, false);
  const std::vector<MonthSheet> drawable = MonthSheetsOf(records, {"Zürich „Süd“ 東京", Tokyo(), 12, false});
  EXPECT_TRUE(MonthSheetsPdf(drawable).starts_with("%PDF-"));

  const std::vector<MonthSheet> undrawable =
      MonthSheetsOf(records, {"富士\u0378山\U0010FFFD頂\u0378", Tokyo(), 12, false});
  try {
    MonthSheetsPdf(undrawable);
    ADD_FAILURE() << "no FileError";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("「\u0378\U0010FFFD」"), std::string::npos) << error.what();
  }

  const DrawingSession session;
  struct Case {
    std::string name;
    bool shortened;
  };
  const Case kCases[] = {{"東京", false},
                         {"New York City", false},
                         {std::string(40, 'W') + " Point", true},
                         {"東京都千代田区千代田一丁目一番一号皇居東御苑大手門前広場", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<MonthSheet> sheets = MonthSheetsOf(records, {c.name, Tokyo(), 12, false});
    const QString title = SheetTitle(sheets.front());
    EXPECT_TRUE(title.endsWith(QStringLiteral("2024年5月"))) << title.toStdString();
    EXPECT_EQ(title.contains(QChar(0x2026)), c.shortened) << title.toStdString();
    EXPECT_EQ(title == QString::fromStdString(sheets.front().Title), !c.shortened) << title.toStdString();
    if (c.shortened) EXPECT_TRUE(title.startsWith(QString::fromStdString(c.name.substr(0, 3)))) << title.toStdString();
  }
}

TEST(MonthSheetsPdf, NoSheetsIsAnError) { EXPECT_THROW(MonthSheetsPdf({}), InputError); }

}  // namespace
}  // namespace nuvelo
