#include "window/date_popup.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/constants.h"

namespace nuvelo {

DatePopup::DatePopup(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      calendar_(new QCalendarWidget(this)),
      entry_(new QLineEdit(this)),
      today_(new QPushButton(QStringLiteral("今日"), this)) {
  setObjectName(QStringLiteral("DatePopup"));
  setFrameShape(QFrame::StyledPanel);
  calendar_->setObjectName(QStringLiteral("DateCalendar"));
  calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  calendar_->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
  calendar_->setFirstDayOfWeek(Qt::Sunday);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setGridVisible(true);
  entry_->setObjectName(QStringLiteral("DateEntry"));
  entry_->setPlaceholderText(QStringLiteral("2040/05/01"));
  entry_->setToolTip(QStringLiteral("日付を 2040/05/01 か 2040-05-01 の形で入力して Enter"));
  today_->setObjectName(QStringLiteral("TodayButton"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(entry_, 1);
  bar->addWidget(today_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(calendar_);
  layout->addLayout(bar);

  // A day is chosen by a click; navigating the months reports nothing.
  connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
    hide();
    emit DateClicked(date);
  });
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate date) {
    hide();
    emit DateClicked(date);
  });
  connect(entry_, &QLineEdit::returnPressed, this, [this] {
    const QString text = entry_->text();
    hide();
    emit DateTyped(text);
  });
  connect(today_, &QPushButton::clicked, this, [this] {
    hide();
    emit TodayClicked();
  });
}

void DatePopup::ShowBelow(QWidget* anchor, const QDate& date) {
  calendar_->setSelectedDate(date);
  calendar_->setCurrentPage(date.year(), date.month());
  entry_->clear();
  adjustSize();
  QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
  // Kept on the screen: a popup below the field near the screen's right or bottom edge moves in.
  if (const QScreen* screen = anchor->screen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
    if (at.y() + height() > area.bottom()) at.setY(std::max(area.top(), at.y() - anchor->height() - height()));
  }
  move(at);
  show();
  entry_->setFocus();
}

}  // namespace nuvelo
