#pragma once

#include "core/time_base.h"
#include "form/displayed_day.h"

namespace nuvelo {

// What the child windows (the month calendar, the altitude chart, the day's details) need of the main
// window: the day it displays with the place and options of its run, the day of its fields before it
// displays one, and a date to show in its fields. The main window implements it; a test puts its own in
// its place.
class DayHost {
 public:
  virtual ~DayHost() = default;

  // The day the main window last displayed (a run's day, or a grid row's), or null before the first.
  virtual const DisplayedDay* LastDisplayedDay() const = 0;
  // The day of the main window's date and place fields with its place and options, read afresh; its
  // results are computed when `computed`, otherwise it holds only its date. Throws InputError for fields
  // that cannot be read, and CalculationError where the day cannot be computed.
  virtual DisplayedDay FieldsDay(bool computed) = 0;
  // Makes `date` the chosen date of the main window's date fields (a date clicked in the month
  // calendar); a date that cannot be chosen is reported there.
  virtual void ChooseDate(const CalendarDate& date) = 0;
};

// The day a child window opens on: the last displayed day, or before the first the day of the fields.
inline DisplayedDay DayToOpen(DayHost& host, bool computed) {
  if (const DisplayedDay* day = host.LastDisplayedDay()) return *day;
  return host.FieldsDay(computed);
}

}  // namespace nuvelo
