#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "drawing/altitude_chart.h"
#include "form/displayed_day.h"
#include "window/error_box.h"
#include "window/window_services.h"

class QCheckBox;
class QPushButton;
class QTimer;

namespace nuvelo {

class AltitudeChartView;
class DayHost;

// The day's altitude chart in a window beside the main one: the sun's and the moon's altitude through
// the last displayed day at its place, drawn by PaintAltitudeChart, which also draws the chart onto a
// PDF page ("PDF 保存…") and the printer ("印刷…"). It opens on the main window's day (through `host`, the
// main window's side of the child windows) and follows its runs and the grid rows it shows again.
// "明るい惑星" (off at first) adds the bright planets' curves, on the screen and on the page alike.
class AltitudeChartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AltitudeChartWindow(WindowServices services = PlatformWindowServices(), QWidget* parent = nullptr,
                               DayHost* host = nullptr);
  ~AltitudeChartWindow() override;

  // "表示(&D)" → "太陽と月の高度": the chart of the host's day to open on (DayToOpen, computed), shown
  // and brought to the front. Throws what reading or computing that day throws.
  void Open();
  // When shown and the host has displayed a day, the chart of that day.
  void Follow();
  // The chart of the host's last displayed day, shown and raised (a grid row shown again).
  void ShowDisplayedDay();

  // Shows `chart` (the window keeps it until the next one); `placeStem` names its place in the file
  // name "PDF 保存…" proposes ("高度札幌20240731").
  void SetChart(AltitudeChart chart, const QString& placeStem = {});
  // The folder the save dialog opens in, shared with the main window's dialogs: the dialog opens in
  // it and leaves the chosen file's folder in it. Without one it opens in the current folder.
  void SetDialogFolder(std::shared_ptr<QString> folder) { folder_ = std::move(folder); }
  const AltitudeChart& Chart() const { return chart_; }

  // On the chart of today (JST, by the services' clock) the "now" line at the current time with the sun's
  // and the moon's azimuth and altitude at the day's place; on another date none. Run each minute while
  // the window is open.
  void UpdateNow();

  // "PDF 保存…": the chart on an A4 landscape page, written whole or not at all to a file chosen in the
  // save dialog. "印刷…": the same page on the printer chosen in the print dialog.
  void SavePdf();
  void PrintChart();

 private:
  void ShowDay(const DisplayedDay& day);

  WindowServices services_;
  ErrorBox errors_;
  DayHost* host_;
  AltitudeChart chart_;
  std::optional<DisplayedDay> shown_;  // the day of the chart, for its place
  QTimer* clock_;
  QString placeStem_;
  std::shared_ptr<QString> folder_;
  AltitudeChartView* view_;
  QPushButton* pdf_;
  QPushButton* print_;
  QCheckBox* planets_;
};

}  // namespace nuvelo
