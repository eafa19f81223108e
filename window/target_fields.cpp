#include "window/target_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "almanac/places.h"
#include "core/errors.h"
#include "form/planner_place.h"

namespace nuvelo {

TargetFields::TargetFields(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), store_(folder_) {
  const auto field = [this](const char* objectName, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(width);
    connect(edit, &QLineEdit::textEdited, this, [this] {
      if (edited_) edited_();
    });
    return edit;
  };
  name_ = field("PlannerTargetName", 120);
  longitude_ = field("PlannerTargetLongitude", 110);
  latitude_ = field("PlannerTargetLatitude", 110);
  height_ = field("PlannerTargetHeight", 60);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, QLineEdit*> fields[] = {
      {"名前", name_}, {"東経", longitude_}, {"北緯", latitude_}, {"標高（ｍ）", height_}};
  for (const auto& [label, edit] : fields) {
    layout->addWidget(new QLabel(QString::fromUtf8(label), this));
    layout->addWidget(edit);
  }
}

void TargetFields::Reload(std::vector<std::string>& problems) {
  if (!folder_.empty()) saved_ = store_.ReadTargets(problems);
}

void TargetFields::Show(const Target& target) {
  name_->setText(QString::fromStdString(target.Name));
  longitude_->setText(QString::fromStdString(GeneralDecimalText(target.Point.Longitude)));
  latitude_->setText(QString::fromStdString(GeneralDecimalText(target.Point.Latitude)));
  height_->setText(QString::fromStdString(GeneralDecimalText(target.Point.Height)));
  // A position given in 度分秒 has a long decimal: show its degrees, not its last digits.
  for (QLineEdit* edit : {longitude_, latitude_, height_}) edit->setCursorPosition(0);
}

PlaceEntry TargetFields::Entry() const {
  return {name_->text().trimmed().toStdString(), longitude_->text().toStdString(), latitude_->text().toStdString(),
          height_->text().toStdString()};
}

Target TargetFields::Typed() const {
  const PlaceEntry entry = Entry();
  Target target;
  target.Name = entry.Name.empty() ? "目標" : entry.Name;
  // An empty height is sea level, as for a saved place.
  target.Point = GroundPointOfPlace({entry.Longitude, entry.Latitude, entry.Elevation.empty() ? "0" : entry.Elevation});
  return target;
}

std::string TargetFields::Save(std::vector<std::string>& problems) {
  const PlaceEntryCheck check = CheckPlaceEntry(Entry());
  if (!check.Problems.empty()) {
    std::string text;
    for (const std::string& problem : check.Problems) text += (text.empty() ? "" : "\n") + problem;
    throw InputError(text);
  }
  if (BuiltInTargetNamed(check.Place.Name)) {
    throw InputError("「" + check.Place.Name + "」は組み込みの目標の名前です。別の名前で登録してください。");
  }
  std::vector<SavedPlace> after = saved_;
  bool replaced = false;
  for (SavedPlace& saved : after) {
    if (saved.Name == check.Place.Name) {
      saved = check.Place;
      replaced = true;
    }
  }
  if (!replaced) after.push_back(check.Place);
  if (!folder_.empty()) {
    saved_ = store_.SaveTargets(saved_, after, problems);
  } else {
    saved_ = std::move(after);
  }
  return check.Place.Name;
}

void TargetFields::Remove(const std::string& name, std::vector<std::string>& problems) {
  std::vector<SavedPlace> after;
  for (const SavedPlace& saved : saved_) {
    if (saved.Name != name) after.push_back(saved);
  }
  if (!folder_.empty()) {
    saved_ = store_.SaveTargets(saved_, after, problems);
  } else {
    saved_ = std::move(after);
  }
}

}  // namespace nuvelo
