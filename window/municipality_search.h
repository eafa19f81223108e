#pragma once

#include <QDialog>
#include <vector>

#include "municipalities/municipality_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace nuvelo {

// "観測地 → 市区町村から探す…": a field for a municipality's name or reading (kanji, kana or romaji, with
// or without the prefecture) and the list of its matches, shown as the user types, each as
// "松本市（長野県）", exact names first (MunicipalityTable::Search).
//
// Keyboard only: ↓ in the field goes to the list's first row (↑ on the first row back to the field),
// Enter chooses the list's current row, or, before one is current, the one match the typed text
// chooses (ChosenMunicipality: "松本市" + Enter); Esc closes without a choice. A double click chooses
// a row too. "登録地にも追加する" asks the window to keep the chosen place as a saved place.
class MunicipalitySearch : public QDialog {
  Q_OBJECT

 public:
  // `table` must outlive the dialog.
  explicit MunicipalitySearch(const MunicipalityTable& table, QWidget* parent = nullptr);

  // The chosen municipality once the dialog was accepted, else null.
  const Municipality* Chosen() const { return chosen_; }
  bool KeepAsSavedPlace() const;

  // Closes the dialog with the current row or the typed text's one match; with neither, the dialog
  // stays open and the list takes the focus when it has rows.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowMatches(const QString& text);

  const MunicipalityTable& table_;
  std::vector<MunicipalityMatch> matches_;
  const Municipality* chosen_ = nullptr;
  QLineEdit* query_;
  QListWidget* list_;
  QLabel* count_;
  QCheckBox* keep_;
};

}  // namespace nuvelo
