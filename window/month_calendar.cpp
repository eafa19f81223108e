#include "window/month_calendar.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>

#include "drawing/month_calendar_page.h"
#include "form/date_step.h"
#include "output/rekichu_text.h"
#include "window/day_host.h"
#include "window/vector_state.h"

namespace nuvelo {

namespace {

const QString kClickHint = QStringLiteral("日付をクリックすると、その日を主ウィンドウの年月日にします。");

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
    PaintMonthCalendar(painter, QRectF(rect()), calendar_, QString(), 0.0, RekichuShown);
  }

  // A date's tooltip lists its 暦注 in full (ToolTipFor).
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !ToolTipFor) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), ToolTipFor(DayAt(QPointF(help->pos()))), this);
    return true;
  }

  // A click on a date's cell reports the date.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !DayClicked) return;
    const int day = DayAt(event->position());
    if (day > 0) DayClicked(day);
  }

 public:
  // The date whose cell holds `point`, or 0.
  int DayAt(const QPointF& point) const {
    for (const MonthCalendarDay& day : calendar_.Days) {
      if (MonthCalendarCellRect(QRectF(rect()), calendar_, day.Day, QString()).contains(point)) return day.Day;
    }
    return 0;
  }

  std::function<void(int day)> DayClicked;
  std::function<QString(int day)> ToolTipFor;
  bool RekichuShown = true;

 private:
  const MonthCalendar& calendar_;
};

MonthCalendarWindow::MonthCalendarWindow(WindowServices services, QWidget* parent, DayHost* host)
    : QWidget(parent, Qt::Window), services_(std::move(services)), errors_(services_, this), host_(host) {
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
  view_->DayClicked = [this](int day) {
    if (host_ != nullptr) host_->ChooseDate({calendar_.Year, calendar_.Month, day});
  };
  view_->ToolTipFor = [this](int day) { return DayToolTip(day); };
  Refresh();
}

MonthCalendarWindow::~MonthCalendarWindow() = default;

void MonthCalendarWindow::SetMonth(int year, int month, const PlaceTexts& place, const QString& placeName,
                                   double moonAgeHour) {
  calendar_ = pages_.Page(year, month, place, moonAgeHour);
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

void MonthCalendarWindow::Open() {
  if (host_ == nullptr) return;
  ClearUpperVectorHalves();
  const DisplayedDay day = DayToOpen(*host_, false);
  ShowMonth(day.Day.Year, day.Day.Month, day.Typed, QString::fromStdString(day.StationName), day.MoonAgeHour);
}

void MonthCalendarWindow::Follow() {
  if (host_ == nullptr || !isVisible()) return;
  const DisplayedDay* day = host_->LastDisplayedDay();
  if (day == nullptr) return;
  SetMonth(day->Day.Year, day->Day.Month, day->Typed, QString::fromStdString(day->StationName), day->MoonAgeHour);
}

void MonthCalendarWindow::PreviousMonth() { StepMonth(-1); }
void MonthCalendarWindow::NextMonth() { StepMonth(1); }

void MonthCalendarWindow::StepMonth(int months) {
  if (calendar_.Days.empty()) return;
  const std::optional<CalendarMonth> stepped = nuvelo::StepMonth({calendar_.Year, calendar_.Month}, months);
  if (!stepped) return;
  errors_.Guard([&] { SetMonth(stepped->Year, stepped->Month, place_, placeName_, calendar_.MoonAgeHour); });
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

QRectF MonthCalendarWindow::DayCell(int day) const {
  return MonthCalendarCellRect(QRectF(view_->rect()), calendar_, day, QString());
}

QWidget* MonthCalendarWindow::MonthCalendarDrawing() const { return view_; }

void MonthCalendarWindow::SetRekichuShown(bool shown) {
  view_->RekichuShown = shown;
  view_->update();
}

bool MonthCalendarWindow::RekichuShown() const { return view_->RekichuShown; }

QString MonthCalendarWindow::DayToolTip(int day) const {
  if (!view_->RekichuShown || day < 1 || day > static_cast<int>(calendar_.Days.size())) return kClickHint;
  const MonthCalendarDay& cell = calendar_.Days[static_cast<std::size_t>(day - 1)];
  const QString date = QStringLiteral("%1年%2月%3日の暦注").arg(calendar_.Year).arg(calendar_.Month).arg(day);
  return date + QLatin1Char('\n') + QString::fromStdString(RekichuText(cell.Rekichu)) + QStringLiteral("\n\n") +
         kClickHint;
}

void MonthCalendarWindow::Refresh() {
  const bool shown = !calendar_.Days.empty();
  previous_->setEnabled(shown && nuvelo::StepMonth({calendar_.Year, calendar_.Month}, -1).has_value());
  next_->setEnabled(shown && nuvelo::StepMonth({calendar_.Year, calendar_.Month}, 1).has_value());
  heading_->setText(Title());
  view_->update();
}

}  // namespace nuvelo
