#include "window/places_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/qt_text.h"

namespace nuvelo {

namespace {

QLineEdit* NamedField(const char* name, const QString& hint, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setPlaceholderText(hint);
  return field;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

PlacesDialog::PlacesDialog(std::vector<SavedPlace> places, const PlaceEntry& current, std::string startName,
                           Confirm confirm, QWidget* parent)
    : QDialog(parent), places_(std::move(places)), startName_(std::move(startName)), confirm_(std::move(confirm)) {
  setObjectName(QStringLiteral("PlacesDialog"));
  setWindowTitle(QStringLiteral("登録地"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("PlaceList"));
  list_->setMinimumWidth(150);
  name_ = NamedField("PlaceName", QStringLiteral("例：自宅"), this);
  longitude_ = NamedField("PlaceLongitude", QStringLiteral("139.7415 または 139°44′29″"), this);
  latitude_ = NamedField("PlaceLatitude", QStringLiteral("35.6575 または 35 39 27"), this);
  elevation_ = NamedField("PlaceElevation", QStringLiteral("0"), this);
  problems_ = new QLabel(this);
  problems_->setObjectName(QStringLiteral("PlaceProblems"));
  problems_->setWordWrap(true);
  problems_->setStyleSheet(QStringLiteral("color: #b00020;"));
  problems_->setMinimumWidth(360);
  // Room for a message per field, the longest on two lines, so that the dialog need not grow.
  problems_->setMinimumHeight(problems_->fontMetrics().lineSpacing() * 8);
  problems_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("名前"), name_);
  form->addRow(QStringLiteral("東経（度）"), longitude_);
  form->addRow(QStringLiteral("北緯（度）"), latitude_);
  form->addRow(QStringLiteral("標高（ｍ）"), elevation_);
  auto* note = new QLabel(
      QStringLiteral("世界測地系。角度は 10 進の度か度分秒（35°39′27″、35 39 27、35度39分27秒）。西経・南緯は負の値。"),
      this);
  note->setWordWrap(true);
  start_ = new QCheckBox(QStringLiteral("起動時にこの観測地を使う(&T)"), this);
  start_->setObjectName(QStringLiteral("StartPlaceCheck"));

  auto* newButton = NamedButton("NewPlaceButton", QStringLiteral("新規(&N)"), this);
  auto* save = NamedButton("SavePlaceButton", QStringLiteral("登録(&S)"), this);
  delete_ = NamedButton("DeletePlaceButton", QStringLiteral("削除(&D)"), this);
  apply_ = NamedButton("ApplyPlaceButton", QStringLiteral("適用(&A)"), this);
  auto* close = NamedButton("ClosePlacesButton", QStringLiteral("閉じる"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newButton);
  buttons->addWidget(save);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(apply_);
  buttons->addWidget(close);

  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addWidget(note);
  right->addWidget(start_);
  right->addWidget(problems_);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(list_);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, &PlacesDialog::ShowPlace);
  connect(list_, &QListWidget::itemDoubleClicked, this, &PlacesDialog::ApplyPlace);
  connect(newButton, &QPushButton::clicked, this, &PlacesDialog::NewPlace);
  connect(save, &QPushButton::clicked, this, &PlacesDialog::SavePlace);
  connect(delete_, &QPushButton::clicked, this, &PlacesDialog::DeletePlace);
  connect(apply_, &QPushButton::clicked, this, &PlacesDialog::ApplyPlace);
  connect(start_, &QCheckBox::clicked, this, &PlacesDialog::ChooseStart);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  ShowList(-1);
  name_->clear();
  longitude_->setText(QtText(current.Longitude).trimmed());
  latitude_->setText(QtText(current.Latitude).trimmed());
  elevation_->setText(QtText(current.Elevation).trimmed());
  name_->setFocus();
}

void PlacesDialog::ShowList(int selected) {
  const QSignalBlocker blocker(list_);
  list_->clear();
  // All names in one insertion: a list of many thousands of places fills at once.
  QStringList names;
  names.reserve(static_cast<qsizetype>(places_.size()));
  for (const SavedPlace& place : places_) names << QtText(place.Name);
  list_->addItems(names);
  list_->setCurrentRow(selected);
  apply_->setEnabled(selected >= 0);
  delete_->setEnabled(selected >= 0);
  start_->setEnabled(selected >= 0);
  start_->setChecked(selected >= 0 && places_[static_cast<std::size_t>(selected)].Name == startName_);
}

void PlacesDialog::ShowPlace(int row) {
  apply_->setEnabled(row >= 0);
  delete_->setEnabled(row >= 0);
  start_->setEnabled(row >= 0);
  start_->setChecked(row >= 0 && row < static_cast<int>(places_.size()) &&
                     places_[static_cast<std::size_t>(row)].Name == startName_);
  problems_->clear();
  if (row < 0 || row >= static_cast<int>(places_.size())) return;
  const SavedPlace& place = places_[static_cast<std::size_t>(row)];
  name_->setText(QtText(place.Name));
  longitude_->setText(QtText(place.Place.Longitude));
  latitude_->setText(QtText(place.Place.Latitude));
  elevation_->setText(QtText(place.Place.Elevation));
}

PlaceEntry PlacesDialog::Entry() const {
  return {name_->text().toStdString(), longitude_->text().toStdString(), latitude_->text().toStdString(),
          elevation_->text().toStdString()};
}

void PlacesDialog::NewPlace() {
  ShowList(-1);
  name_->clear();
  problems_->clear();
  name_->setFocus();
}

bool PlacesDialog::SavePlace() {
  const PlaceEntryCheck check = CheckPlaceEntry(Entry());
  if (!check.Problems.empty()) {
    QStringList lines;
    for (const std::string& problem : check.Problems) lines << QtText(problem);
    problems_->setText(lines.join(QLatin1Char('\n')));
    return false;
  }
  problems_->clear();
  // The place selected in the list is edited; otherwise a place of the same name is replaced once the
  // user says so.
  int row = list_->currentRow();
  if (row < 0) {
    for (std::size_t i = 0; i < places_.size(); ++i) {
      if (places_[i].Name == check.Place.Name) row = static_cast<int>(i);
    }
    const QString question =
        QStringLiteral("登録地「%1」は既にあります。新しい位置で置き換えますか？").arg(QtText(check.Place.Name));
    if (row >= 0 && (!confirm_ || !confirm_(this, question))) return false;
  }
  // Another place already carries the name: the edited one cannot take it.
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (static_cast<int>(i) != row && places_[i].Name == check.Place.Name) {
      problems_->setText(QStringLiteral("名前の「%1」は別の登録地に使われています。").arg(QtText(check.Place.Name)));
      return false;
    }
  }
  if (row < 0) {
    places_.push_back(check.Place);
    row = static_cast<int>(places_.size()) - 1;
  } else {
    // The start place keeps being the start place under its new name.
    const std::string& name = places_[static_cast<std::size_t>(row)].Name;
    if (name == startName_ && check.Place.Name != startName_) {
      startName_ = check.Place.Name;
      startChanged_ = true;
    }
    places_[static_cast<std::size_t>(row)] = check.Place;
  }
  changed_ = true;
  ShowList(row);
  ShowPlace(row);
  return true;
}

void PlacesDialog::DeletePlace() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(places_.size())) return;
  if (places_[static_cast<std::size_t>(row)].Name == startName_) {
    startName_.clear();
    startChanged_ = true;
  }
  places_.erase(places_.begin() + row);
  changed_ = true;
  ShowList(-1);
  NewPlace();
}

void PlacesDialog::ChooseStart(bool start) {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(places_.size())) return;
  const std::string& name = places_[static_cast<std::size_t>(row)].Name;
  if (start) {
    startName_ = name;
  } else if (startName_ == name) {
    startName_.clear();
  }
  startChanged_ = true;
}

void PlacesDialog::ApplyPlace() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(places_.size())) return;
  applied_ = row;
  accept();
}

}  // namespace nuvelo
