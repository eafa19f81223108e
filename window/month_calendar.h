#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include "almanac/month_calendar.h"
#include "almanac/places.h"
#include "window/error_box.h"
#include "window/window_services.h"

class QLabel;
class QPushButton;

namespace nuvelo {

class DayHost;
class MonthCalendarView;

// The month calendar window: a month of dates at one place in seven columns 日 to 土, each date with
// the moon's lit part, its age, the phases, solar terms and seasonal days, sunrise and sunset and the
// 暦注 (unless hidden), drawn by PaintMonthCalendar, and a tooltip on each date with its 暦注 in full;
// "前月" and "翌月" step through the months of 2000 to 2100. A window of its own, which opens on the
// month of the main window's day (through `host`, the main window's side of the child windows) and
// follows its runs; a click on a date chooses it in the main window.
class MonthCalendarWindow : public QWidget {
  Q_OBJECT

 public:
  // Without a host the window shows the months it is given and a click on a date does nothing.
  explicit MonthCalendarWindow(WindowServices services = PlatformWindowServices(), QWidget* parent = nullptr,
                               DayHost* host = nullptr);
  ~MonthCalendarWindow() override;

  // "表示(&D)" → "月間カレンダー": the month of the host's day to open on (DayToOpen), at its place and
  // moon-age hour, shown and brought to the front. Throws what reading the host's fields or SetMonth
  // throws.
  void Open();
  // When shown and the host has displayed a day, the month of that day. Throws what SetMonth throws.
  void Follow();

  // Computes the month at the place the texts give (the place fields' world geodetic longitude,
  // latitude and elevation), named `placeName` in the heading, with the moon at `moonAgeHour`, and
  // shows it. Throws what BuildMonthCalendar throws (InputError, CalculationError); the window then
  // keeps what it showed before.
  void SetMonth(int year, int month, const PlaceTexts& place, const QString& placeName, double moonAgeHour);
  // SetMonth, then shows the window and brings it to the front.
  void ShowMonth(int year, int month, const PlaceTexts& place, const QString& placeName, double moonAgeHour);

  // "前月" and "翌月": the month before or after at the same place and hour. A month that cannot be
  // computed is reported in an error box captioned "nuvelo" and the month shown stays.
  void PreviousMonth();
  void NextMonth();

  const MonthCalendar& Calendar() const { return calendar_; }
  // The heading: year with its 年干支 and month, place and moon-age hour.
  QString Title() const;

  // Where the calendar drawn in the window shows `day` of its month, in the drawing's coordinates
  // (MonthCalendarDrawing()), for a click on it.
  QRectF DayCell(int day) const;
  QWidget* MonthCalendarDrawing() const;

  // Whether the cells and their tooltips show the 暦注 (the setting 月間カレンダーに暦注を表示); on at first.
  void SetRekichuShown(bool shown);
  bool RekichuShown() const;
  // The tooltip of `day`'s cell: "2024年5月30日の暦注" and its 暦注, a line each (RekichuText), while they are shown,
  // and how a click chooses the date; only the latter outside the month's dates or with the 暦注 hidden.
  QString DayToolTip(int day) const;

 private:
  void StepMonth(int months);
  void Refresh();

  WindowServices services_;
  ErrorBox errors_;
  DayHost* host_;
  MonthCalendarPages pages_;  // the year of the month shown, kept for the next page
  MonthCalendar calendar_;
  PlaceTexts place_;
  QString placeName_;
  QPushButton* previous_;
  QPushButton* next_;
  QLabel* heading_;
  MonthCalendarView* view_;
};

}  // namespace nuvelo
