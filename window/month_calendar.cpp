#include "window/month_calendar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "drawing/month_calendar_page.h"

namespace nuvelo {

namespace {

const QString kApplicationTitle = QStringLiteral("nuvelo");
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;

}  // namespace

// The drawing surface: PaintMonthCalendar into the whole widget.
class MonthCalendarView : public QWidget {
 public:
  explicit MonthCalendarView(const MonthCalendar& calendar, QWidget* parent) : QWidget(parent), calendar_(calendar) {
    setObjectName(QStringLiteral("MonthCalendarView"));
    setMinimumSize(560, 420);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (calendar_.Days.empty()) return;
    QPainter painter(this);
    // The window's heading above names the month, the place and the hour; the page needs none.
    PaintMonthCalendar(painter, QRectF(rect()), calendar_, QString());
  }

 private:
  const MonthCalendar& calendar_;
};

MonthCalendarWindow::MonthCalendarWindow(WindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)) {
  setObjectName(QStringLiteral("MonthCalendarWindow"));
  setWindowTitle(QStringLiteral("月間カレンダー"));
  previous_ = new QPushButton(QStringLiteral("前月"), this);
  previous_->setObjectName(QStringLiteral("PreviousMonthButton"));
  next_ = new QPushButton(QStringLiteral("翌月"), this);
  next_->setObjectName(QStringLiteral("NextMonthButton"));
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("MonthCalendarHeading"));
  QFont headingFont = heading_->font();
  headingFont.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  view_ = new MonthCalendarView(calendar_, this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(previous_);
  bar->addWidget(heading_, 1, Qt::AlignCenter);
  bar->addWidget(next_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(view_, 1);
  resize(980, 760);

  connect(previous_, &QPushButton::clicked, this, [this] { PreviousMonth(); });
  connect(next_, &QPushButton::clicked, this, [this] { NextMonth(); });
  Refresh();
}

MonthCalendarWindow::~MonthCalendarWindow() = default;

void MonthCalendarWindow::SetMonth(int year, int month, const PlaceTexts& place, const QString& placeName,
                                   double moonAgeHour) {
  calendar_ = BuildMonthCalendar(year, month, place, moonAgeHour);
  place_ = place;
  placeName_ = placeName;
  Refresh();
}

void MonthCalendarWindow::ShowMonth(int year, int month, const PlaceTexts& place, const QString& placeName,
                                    double moonAgeHour) {
  SetMonth(year, month, place, placeName, moonAgeHour);
  show();
  raise();
  activateWindow();
}

void MonthCalendarWindow::PreviousMonth() { StepMonth(-1); }
void MonthCalendarWindow::NextMonth() { StepMonth(1); }

void MonthCalendarWindow::StepMonth(int months) {
  if (calendar_.Days.empty()) return;
  const int index = calendar_.Year * 12 + (calendar_.Month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  if (year < kFirstYear || year > kLastYear) return;
  try {
    SetMonth(year, month, place_, placeName_, calendar_.MoonAgeHour);
  } catch (const std::exception& error) {
    if (services_.ShowError) services_.ShowError(this, kApplicationTitle, QString::fromUtf8(error.what()));
  }
}

QString MonthCalendarWindow::Title() const {
  if (calendar_.Days.empty()) return {};
  return QStringLiteral("%1年（%2）%3月　%4　（月齢・月の形は %5 時）")
      .arg(calendar_.Year)
      .arg(QString::fromUtf8(calendar_.YearStemBranch.data(), static_cast<qsizetype>(calendar_.YearStemBranch.size())))
      .arg(calendar_.Month)
      .arg(placeName_.trimmed())
      .arg(calendar_.MoonAgeHour, 0, 'f', 0);
}

void MonthCalendarWindow::Refresh() {
  const bool shown = !calendar_.Days.empty();
  previous_->setEnabled(shown && (calendar_.Year > kFirstYear || calendar_.Month > 1));
  next_->setEnabled(shown && (calendar_.Year < kLastYear || calendar_.Month < 12));
  heading_->setText(Title());
  view_->update();
}

}  // namespace nuvelo
