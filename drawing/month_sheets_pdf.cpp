#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "core/errors.h"
#include "drawing/drawing_session.h"
#include "drawing/month_sheet.h"
#include "drawing/month_sheets_pdf.h"
#include "drawing/qt_text.h"

namespace nuvelo {

namespace {

// Text positions on the page are kept to 1/600 inch, finer than any printer draws them.
constexpr int kPdfResolution = 600;

// "東京　2024年5月", or for several months "東京　2024年1月～12月" ("東京　2024年11月～2025年2月" across a year).
QString DocumentTitle(const std::vector<MonthSheet>& sheets) {
  const MonthSheet& first = sheets.front();
  const MonthSheet& last = sheets.back();
  if (sheets.size() == 1) return QtText(first.Title);
  QString title = QtText(first.Title) + QStringLiteral("～");
  if (last.Year != first.Year) title += QString::number(last.Year) + QStringLiteral("年");
  return title + QString::number(last.Month) + QStringLiteral("月");
}

}  // namespace

std::string MonthSheetsPdf(const std::vector<MonthSheet>& sheets) {
  if (sheets.empty()) throw InputError("PDF に書く月がありません。");
  const DrawingSession session;
  // A character no font can draw would show as an empty box: the place's name is refused instead.
  const std::u32string missing = CharactersWithoutGlyphs(sheets.front());
  if (!missing.empty()) {
    throw FileError("PDF のどのフォントでも描けない文字が地名にあります：「" +
                    QString::fromStdU32String(missing).toStdString() + "」。別の名前にしてください。");
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(DocumentTitle(sheets));
    writer.setCreator(QStringLiteral("nuvelo"));
    if (!PaintMonthSheets(writer, sheets)) throw FileError("PDF のページを描けません。");
  }
  const QByteArray& bytes = buffer.data();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace nuvelo
