#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "drawing/alignment_picture.h"
#include "planner/alignments.h"
#include "window/error_box.h"
#include "window/window_services.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace nuvelo {

class DayHost;
class AlignmentPictureView;

// "表示(&D)" → "撮影プラン": the days of a year on which the sun or the moon passes over a target seen from
// the main window's place, one line each (the same lines as nuvelo-cli's --align), and for the chosen
// line the picture of the body's path across the target (PaintAlignmentPicture, also saved as a PDF
// page) with where to stand for the centre to pass over the top.
class PlannerWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PlannerWindow(WindowServices services = PlatformWindowServices(), QWidget* parent = nullptr,
                         DayHost* host = nullptr);
  ~PlannerWindow() override;

  // Shown and raised, on the year of the host's day, and computed for it.
  void Open();
  // Computes the year's passages for the chosen target and body from the host's place; an error is shown
  // in the error box.
  void Compute();
  // Chooses the target named `name` and the body.
  void Choose(const QString& name, SkyBody body, int year);
  // Shows the picture of the list's row `row`.
  void ShowPassage(int row);

  const AlignmentPlan& Plan() const { return plan_; }
  const AlignmentPicture& Picture() const { return picture_; }
  QStringList Lines() const;
  QString StandText() const;
  // The target chosen, for the compass rose of the day's details.
  Target ChosenTarget() const;
  // Called with the chosen target whenever it changes.
  void OnTargetChanged(std::function<void(const Target&)> changed) { targetChanged_ = std::move(changed); }

  void SavePdf();

 private:
  WindowServices services_;
  ErrorBox errors_;
  DayHost* host_;
  GroundPoint observer_;
  QString placeName_;
  AlignmentPlan plan_;
  AlignmentPicture picture_;
  std::function<void(const Target&)> targetChanged_;
  QComboBox* target_;
  QComboBox* body_;
  QSpinBox* year_;
  QLabel* line_;
  QListWidget* list_;
  AlignmentPictureView* view_;
  QLabel* stand_;
  QPushButton* pdf_;
};

}  // namespace nuvelo
