#pragma once

#include <QDialog>
#include <vector>

#include "almanac/saved_places.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nuvelo {

// "観測地 → 登録地…": the saved places in a list, and the fields of one place (name, world geodetic
// longitude and latitude in decimal degrees or 度分秒, elevation in metres). "登録" saves the fields
// as a new place, or over the place selected in the list or of the same name; every problem of the
// fields shows at once below them, each naming its field. "削除" removes the selected place, "新規"
// empties the fields, "適用" closes the dialog with the selected place to be applied. The dialog
// edits its own copy of the list; the main window stores it when the dialog closes.
class PlacesDialog : public QDialog {
  Q_OBJECT

 public:
  // `places`: the saved places; `current`: the place fields of the main window, offered as the fields
  // of a new place.
  PlacesDialog(std::vector<SavedPlace> places, const PlaceEntry& current, QWidget* parent = nullptr);

  const std::vector<SavedPlace>& Places() const { return places_; }
  bool Changed() const { return changed_; }
  // The place chosen with "適用", or -1.
  int AppliedIndex() const { return applied_; }

  void NewPlace();
  // Returns whether the fields were saved.
  bool SavePlace();
  void DeletePlace();
  void ApplyPlace();

 private:
  void ShowList(int selected);
  void ShowPlace(int row);
  PlaceEntry Entry() const;

  std::vector<SavedPlace> places_;
  bool changed_ = false;
  int applied_ = -1;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* longitude_;
  QLineEdit* latitude_;
  QLineEdit* elevation_;
  QLabel* problems_;
  QPushButton* apply_;
  QPushButton* delete_;
};

}  // namespace nuvelo
