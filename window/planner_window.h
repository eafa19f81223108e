#pragma once

#include <QWidget>
#include <filesystem>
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
class TargetFields;

// "表示(&D)" → "撮影プラン": the days of a year on which the sun or the moon passes over a target seen from
// the main window's place, one line each (the same lines as nuvelo-cli's --align), and for the chosen
// line the picture of the body's path across the target (PaintAlignmentPicture, also saved as a PDF
// page) with where to stand for the centre to pass over the top. The targets are the built-in ones, the
// user's saved targets and "入力した座標" (the target the fields give); choosing one shows its figures
// in the fields, editing a field chooses "入力した座標", "目標を登録" saves the fields among the user's
// targets and "登録を削除" removes the saved target chosen.
class PlannerWindow : public QWidget {
  Q_OBJECT

 public:
  // `targetsFolder`: the user's settings folder, where the saved targets are kept; empty to keep none.
  explicit PlannerWindow(WindowServices services = PlatformWindowServices(), QWidget* parent = nullptr,
                         DayHost* host = nullptr, std::filesystem::path targetsFolder = {});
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
  // The target chosen, for the compass rose of the day's details. Throws InputError for typed figures
  // that cannot be read.
  Target ChosenTarget() const;
  TargetFields& Fields() const { return *fields_; }
  // Saves the fields as a target and chooses it; removes the saved target chosen. Errors go to the
  // error box.
  void SaveTarget();
  void RemoveTarget();
  // Called with the chosen target whenever it changes.
  void OnTargetChanged(std::function<void(const Target&)> changed) { targetChanged_ = std::move(changed); }

  void SavePdf();

 private:
  // The targets' list anew, with the target named `chosen` chosen (the first when there is none).
  void FillTargets(const QString& chosen);
  void TargetChosen();

  WindowServices services_;
  ErrorBox errors_;
  DayHost* host_;
  GroundPoint observer_;
  QString placeName_;
  QString targetName_;  // of the passages listed
  AlignmentPlan plan_;
  AlignmentPicture picture_;
  std::function<void(const Target&)> targetChanged_;
  QComboBox* target_;
  TargetFields* fields_;
  QPushButton* remove_;
  QComboBox* body_;
  QSpinBox* year_;
  QLabel* line_;
  QListWidget* list_;
  AlignmentPictureView* view_;
  QLabel* stand_;
  QPushButton* pdf_;
};

}  // namespace nuvelo
