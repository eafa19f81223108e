#include "window/altitude_chart_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "almanac/altitude_curves.h"
#include "almanac/eclipse_list.h"
#include "drawing/altitude_chart_pdf.h"
#include "files/atomic_file.h"
#include "form/planner_place.h"
#include "planner/body_seen.h"
#include "window/day_host.h"
#include "window/vector_state.h"

namespace nuvelo {

namespace {

// The chart of a displayed day: the altitude curves at its place, its events, its title and the hours
// of an eclipse in progress there; with `planets`, the bright planets' curves.
AltitudeChart ChartOf(const DisplayedDay& day, bool planets) {
  AltitudeChart chart;
  chart.Curves = ComputeAltitudeCurves(day.Place);
  chart.Day = day.Day;
  chart.Title = QString::fromStdString(DisplayedDayTitle(day));
  chart.Eclipses = EclipseHoursOn({day.Day.Year, day.Day.Month, day.Day.Day}, day.Typed);
  if (planets) chart.Planets = DisplayedDayPlanetAltitudes(day, chart.Curves.Hours);
  return chart;
}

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

AltitudeChartWindow::AltitudeChartWindow(WindowServices services, QWidget* parent, DayHost* host)
    : QWidget(parent, Qt::Window), services_(std::move(services)), errors_(services_, this), host_(host) {
  setObjectName(QStringLiteral("AltitudeChartWindow"));
  setWindowTitle(QStringLiteral("太陽と月の高度"));
  view_ = new AltitudeChartView(chart_, this);
  pdf_ = new QPushButton(QStringLiteral("PDF 保存…"), this);
  pdf_->setObjectName(QStringLiteral("ChartPdfButton"));
  print_ = new QPushButton(QStringLiteral("印刷…"), this);
  print_->setObjectName(QStringLiteral("ChartPrintButton"));
  planets_ = new QCheckBox(QStringLiteral("明るい惑星"), this);
  planets_->setObjectName(QStringLiteral("ChartPlanetsCheck"));
  planets_->setToolTip(QStringLiteral("水星・金星・火星・木星・土星の地平線上の高度も描く"));
  auto* bar = new QHBoxLayout;
  bar->addWidget(planets_);
  bar->addStretch(1);
  bar->addWidget(pdf_);
  bar->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(bar);
  resize(900, 560);
  connect(pdf_, &QPushButton::clicked, this, &AltitudeChartWindow::SavePdf);
  connect(print_, &QPushButton::clicked, this, &AltitudeChartWindow::PrintChart);
  connect(planets_, &QCheckBox::toggled, this, [this] {
    errors_.Guard([&] {
      if (shown_) ShowDay(*shown_);
    });
  });
  clock_ = new QTimer(this);
  clock_->setInterval(60 * 1000);
  connect(clock_, &QTimer::timeout, this, &AltitudeChartWindow::UpdateNow);
  clock_->start();
}

AltitudeChartWindow::~AltitudeChartWindow() = default;

void AltitudeChartWindow::SetChart(AltitudeChart chart, const QString& placeStem) {
  chart_ = std::move(chart);
  placeStem_ = placeStem;
  view_->update();
}

void AltitudeChartWindow::Open() {
  if (host_ == nullptr) return;
  ClearUpperVectorHalves();
  ShowDay(DayToOpen(*host_, true));
  show();
  raise();
  activateWindow();
}

void AltitudeChartWindow::Follow() {
  if (host_ == nullptr || !isVisible()) return;
  if (const DisplayedDay* day = host_->LastDisplayedDay()) ShowDay(*day);
}

void AltitudeChartWindow::ShowDisplayedDay() {
  const DisplayedDay* day = host_ != nullptr ? host_->LastDisplayedDay() : nullptr;
  if (day == nullptr) return;
  ClearUpperVectorHalves();
  ShowDay(*day);
  show();
  raise();
}

void AltitudeChartWindow::ShowDay(const DisplayedDay& day) {
  shown_ = day;
  SetChart(ChartOf(day, planets_->isChecked()), QString::fromStdString(day.FileStem));
  UpdateNow();
}

void AltitudeChartWindow::UpdateNow() {
  errors_.Guard([&] {
    if (!shown_ || !services_.Now) return;
    const QDateTime jst = services_.Now().toUTC().addSecs(9 * 3600);
    const CalendarDate date{shown_->Day.Year, shown_->Day.Month, shown_->Day.Day};
    const bool today = jst.date() == QDate(date.Year, date.Month, date.Day);
    if (!today) {
      if (chart_.Now) {
        chart_.Now.reset();
        view_->update();
      }
      return;
    }
    const double hour = jst.time().msecsSinceStartOfDay() / 3600000.0;
    CalcState state = StateForDate(GroundPointOfPlace(shown_->Typed), date);
    const BodySeen sun = BodySeenAt(state, SkyBody::Sun, hour);
    const BodySeen moon = BodySeenAt(state, SkyBody::Moon, hour);
    chart_.Now = ChartNow{hour, sun.Azimuth, sun.Altitude, moon.Azimuth, moon.Altitude};
    view_->update();
  });
}

void AltitudeChartWindow::SavePdf() {
  errors_.Guard([&] {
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
  });
}

void AltitudeChartWindow::PrintChart() {
  errors_.Guard([&] {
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
  });
}

}  // namespace nuvelo
