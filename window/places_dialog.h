#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "form/saved_places.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nuvelo {

// "観測地 → 登録地…": the saved places in a list, and the fields of one place (name, world geodetic
// longitude and latitude in decimal degrees or 度分秒, elevation in metres). "登録" saves the fields
// as a new place or over the place selected in the list, and asks before it replaces another place of
// the same name; every problem of the fields shows at once below them, each naming its field. "削除"
// removes the selected place, "新規" empties the fields, "適用" closes the dialog with the selected
// place to be applied, and "起動時にこの観測地を使う" makes the selected place the start place. The
// dialog edits its own copy of the list; the main window stores it when the dialog closes.
class PlacesDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks a yes/no question; true when the user answered yes.
  using Confirm = std::function<bool(QWidget* parent, const QString& text)>;

  // `places`: the saved places; `current`: the place fields of the main window, offered as the fields
  // of a new place; `startName`: the saved place used at start-up, or "".
  PlacesDialog(std::vector<SavedPlace> places, const PlaceEntry& current, std::string startName, Confirm confirm,
               QWidget* parent = nullptr);

  const std::vector<SavedPlace>& Places() const { return places_; }
  bool Changed() const { return changed_; }
  // The place chosen with "適用", or -1.
  int AppliedIndex() const { return applied_; }
  // The saved place to use at start-up ("" for none), and whether the dialog changed it.
  const std::string& StartName() const { return startName_; }
  bool StartChanged() const { return startChanged_; }

  void NewPlace();
  // Returns whether the fields were saved.
  bool SavePlace();
  void DeletePlace();
  void ApplyPlace();

 private:
  void ShowList(int selected);
  void ShowPlace(int row);
  void ChooseStart(bool start);
  PlaceEntry Entry() const;

  std::vector<SavedPlace> places_;
  std::string startName_;
  Confirm confirm_;
  bool changed_ = false;
  bool startChanged_ = false;
  int applied_ = -1;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* longitude_;
  QLineEdit* latitude_;
  QLineEdit* elevation_;
  QLabel* problems_;
  QPushButton* apply_;
  QPushButton* delete_;
  QCheckBox* start_;
};

}  // namespace nuvelo
