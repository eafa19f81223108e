#include "window/altitude_chart_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "drawing/altitude_chart_pdf.h"
#include "files/atomic_file.h"

namespace nuvelo {

namespace {

const QString kApplicationTitle = QStringLiteral("nuvelo");

}  // namespace

// The drawing surface: PaintAltitudeChart into the whole widget.
class AltitudeChartView : public QWidget {
 public:
  AltitudeChartView(const AltitudeChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setObjectName(QStringLiteral("AltitudeChartView"));
    setMinimumSize(640, 380);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintAltitudeChart(painter, QRectF(rect()), chart_);
  }

 private:
  const AltitudeChart& chart_;
};

AltitudeChartWindow::AltitudeChartWindow(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
  setObjectName(QStringLiteral("AltitudeChartWindow"));
  setWindowTitle(QStringLiteral("太陽と月の高度"));
  view_ = new AltitudeChartView(chart_, this);
  pdf_ = new QPushButton(QStringLiteral("PDF 保存…"), this);
  pdf_->setObjectName(QStringLiteral("ChartPdfButton"));
  print_ = new QPushButton(QStringLiteral("印刷…"), this);
  print_->setObjectName(QStringLiteral("ChartPrintButton"));
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  bar->addWidget(pdf_);
  bar->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(bar);
  resize(900, 560);
  connect(pdf_, &QPushButton::clicked, this, &AltitudeChartWindow::SavePdf);
  connect(print_, &QPushButton::clicked, this, &AltitudeChartWindow::PrintChart);
}

AltitudeChartWindow::~AltitudeChartWindow() = default;

void AltitudeChartWindow::SetChart(AltitudeChart chart, const QString& placeStem) {
  chart_ = std::move(chart);
  placeStem_ = placeStem;
  view_->update();
}

void AltitudeChartWindow::SavePdf() {
  try {
    SaveDialogRequest request;
    request.Title = QStringLiteral("太陽と月の高度：PDF 保存(デフォルト拡張子：pdf)");
    request.Directory = folder_ && !folder_->isEmpty() ? *folder_ : QDir::currentPath();
    request.FileName = QStringLiteral("高度%1%2%3%4")
                           .arg(placeStem_)
                           .arg(chart_.Day.Year, 4, 10, QLatin1Char('0'))
                           .arg(chart_.Day.Month, 2, 10, QLatin1Char('0'))
                           .arg(chart_.Day.Day, 2, 10, QLatin1Char('0'));
    request.NameFilters = {QStringLiteral("PDF ファイル(*.pdf)"), QStringLiteral("全てのファイル(*.*)")};
    request.DefaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> chosen = services_.ChooseFile ? services_.ChooseFile(this, request) : std::nullopt;
    if (!chosen || chosen->isEmpty()) {
      if (services_.Beep) services_.Beep();
      return;
    }
    ExportFile file(QFile::encodeName(*chosen).toStdString());
    file.Commit(AltitudeChartPdf(chart_));
    if (folder_) *folder_ = QFileInfo(*chosen).absolutePath();
  } catch (const std::exception& error) {
    if (services_.ShowError) services_.ShowError(this, kApplicationTitle, QString::fromUtf8(error.what()));
  }
}

void AltitudeChartWindow::PrintChart() {
  try {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(chart_.Title);
    if (!services_.ChoosePrinter || !services_.ChoosePrinter(this, printer)) return;
    // Printing into a file, in any output format, goes through the export's writer, as 保存 does: a
    // named pipe or a device is refused, and an existing file is replaced only by a whole PDF.
    if (!printer.outputFileName().isEmpty()) {
      ExportFile file(QFile::encodeName(printer.outputFileName()).toStdString());
      file.Commit(AltitudeChartPdf(chart_));
      return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw FileError("印刷を始められません。");
    // The painter's origin is the corner of the printable area.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    PaintAltitudeChart(painter, QRectF(QPointF(0, 0), QSizeF(printable.size())), chart_);
    if (!painter.end()) throw FileError("プリンターに印刷できません。");
  } catch (const std::exception& error) {
    if (services_.ShowError) services_.ShowError(this, kApplicationTitle, QString::fromUtf8(error.what()));
  }
}

}  // namespace nuvelo
