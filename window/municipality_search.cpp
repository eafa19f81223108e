#include "window/municipality_search.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

MunicipalitySearch::MunicipalitySearch(const MunicipalityTable& table, QWidget* parent)
    : QDialog(parent), table_(table) {
  setObjectName(QStringLiteral("MunicipalitySearch"));
  setWindowTitle(QStringLiteral("市区町村から探す"));
  auto* hint = new QLabel(QStringLiteral("市区町村の名前か読み（ひらがな・カタカナ・ローマ字）を入力し、"
                                         "↓ で選んで Enter"),
                          this);
  query_ = new QLineEdit(this);
  query_->setObjectName(QStringLiteral("MunicipalityQuery"));
  query_->setPlaceholderText(QStringLiteral("例：まつもと、長野県松本市、中央区"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("MunicipalityMatches"));
  list_->setUniformItemSizes(true);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("MunicipalityCount"));
  keep_ = new QCheckBox(QStringLiteral("登録地にも追加する(&K)"), this);
  keep_->setObjectName(QStringLiteral("KeepAsSavedPlace"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("選ぶ"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(query_);
  layout->addWidget(list_, 1);
  layout->addWidget(count_);
  layout->addWidget(keep_);
  layout->addWidget(buttons);
  resize(420, 480);

  connect(query_, &QLineEdit::textChanged, this, &MunicipalitySearch::ShowMatches);
  connect(list_, &QListWidget::itemDoubleClicked, this, &MunicipalitySearch::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &MunicipalitySearch::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &MunicipalitySearch::reject);
  query_->installEventFilter(this);
  list_->installEventFilter(this);
  query_->setFocus();
  ShowMatches({});
}

bool MunicipalitySearch::KeepAsSavedPlace() const { return keep_->isChecked(); }

void MunicipalitySearch::accept() {
  const int row = list_->currentRow();
  if (row >= 0 && row < static_cast<int>(matches_.size())) {
    chosen_ = matches_[static_cast<std::size_t>(row)].Row;
  } else {
    chosen_ = ChosenMunicipality(matches_);
  }
  if (chosen_ == nullptr) {
    // Several candidates: the user picks one in the list.
    if (list_->count() > 0) {
      list_->setCurrentRow(0);
      list_->setFocus();
    }
    return;
  }
  QDialog::accept();
}

bool MunicipalitySearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == query_ && key == Qt::Key_Down && list_->count() > 0) {
    list_->setCurrentRow(0);
    list_->setFocus();
    return true;
  }
  if (watched == list_ && key == Qt::Key_Up && list_->currentRow() <= 0) {
    list_->setCurrentRow(-1);
    query_->setFocus();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void MunicipalitySearch::ShowMatches(const QString& text) {
  matches_ = table_.Search(text.toStdString());
  chosen_ = nullptr;
  list_->clear();
  for (const MunicipalityMatch& match : matches_) list_->addItem(QString::fromStdString(match.Row->DisplayText));
  if (text.trimmed().isEmpty()) {
    count_->setText(QStringLiteral("全 %1 市区町村").arg(table_.Rows().size()));
  } else if (matches_.empty()) {
    count_->setText(QStringLiteral("「%1」に当たる市区町村はありません").arg(text.trimmed()));
  } else {
    count_->setText(QStringLiteral("%1 件").arg(matches_.size()));
  }
}

}  // namespace nuvelo
