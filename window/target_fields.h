#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "form/saved_places.h"
#include "form/user_store.h"
#include "planner/targets.h"

class QLineEdit;

namespace nuvelo {

// The planner's own targets: the fields of a target (name, world geodetic longitude and latitude in
// decimal degrees or 度分秒 as the place fields take them, the height of its top in metres) and the
// user's saved targets (目標), kept in "targets.txt" of the user's settings folder through a UserStore,
// each save merged into the file as it is now so that another window loses nothing.
class TargetFields : public QWidget {
  Q_OBJECT

 public:
  // `folder`: the user's settings folder; empty to keep no saved target.
  TargetFields(std::filesystem::path folder, QWidget* parent);

  // The saved targets as last read or saved; a damaged file adds its message to `problems`.
  const std::vector<SavedPlace>& Saved() const { return saved_; }
  void Reload(std::vector<std::string>& problems);

  // Fills the fields with a target's figures.
  void Show(const Target& target);
  // The target the fields give ("目標" without a name). Throws InputError naming the field that cannot
  // be read.
  Target Typed() const;
  // Saves the fields as a target (over a saved one of the same name) and returns its name. Throws
  // InputError with every problem of the fields, or for a built-in target's name; FileError when the
  // file cannot be written.
  std::string Save(std::vector<std::string>& problems);
  // Removes the saved target `name`. Throws FileError when the file cannot be written.
  void Remove(const std::string& name, std::vector<std::string>& problems);

  // Called when the user edits a field.
  void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }

 private:
  PlaceEntry Entry() const;

  std::filesystem::path folder_;
  UserStore store_;
  std::vector<SavedPlace> saved_;
  std::function<void()> edited_;
  QLineEdit* name_;
  QLineEdit* longitude_;
  QLineEdit* latitude_;
  QLineEdit* height_;
};

}  // namespace nuvelo
