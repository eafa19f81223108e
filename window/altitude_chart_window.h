#pragma once

#include <QWidget>
#include <memory>

#include "drawing/altitude_chart.h"
#include "window/window_services.h"

class QPushButton;

namespace nuvelo {

class AltitudeChartView;

// The day's altitude chart in a window beside the main one: the sun's and the moon's altitude through
// the last displayed day at its place, drawn by PaintAltitudeChart, which also draws the chart onto a
// PDF page ("PDF 保存…") and the printer ("印刷…").
class AltitudeChartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AltitudeChartWindow(WindowServices services = PlatformWindowServices(), QWidget* parent = nullptr);
  ~AltitudeChartWindow() override;

  // Shows `chart` (the window keeps it until the next one); `placeStem` names its place in the file
  // name "PDF 保存…" proposes ("高度札幌20240731").
  void SetChart(AltitudeChart chart, const QString& placeStem = {});
  // The folder the save dialog opens in, shared with the main window's dialogs: the dialog opens in
  // it and leaves the chosen file's folder in it. Without one it opens in the current folder.
  void SetDialogFolder(std::shared_ptr<QString> folder) { folder_ = std::move(folder); }
  const AltitudeChart& Chart() const { return chart_; }

  // "PDF 保存…": the chart on an A4 landscape page, written whole or not at all to a file chosen in the
  // save dialog. "印刷…": the same page on the printer chosen in the print dialog.
  void SavePdf();
  void PrintChart();

 private:
  WindowServices services_;
  AltitudeChart chart_;
  QString placeStem_;
  std::shared_ptr<QString> folder_;
  AltitudeChartView* view_;
  QPushButton* pdf_;
  QPushButton* print_;
};

}  // namespace nuvelo
