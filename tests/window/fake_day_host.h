// The main window as its child windows see it (DayHost), played by a test: the day it displays and the
// day of its fields are the test's, and the dates a child chooses are recorded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "almanac/day_pipeline.h"
#include "almanac/inputs.h"
#include "form/date_step.h"
#include "form/displayed_day.h"
#include "window/day_host.h"

namespace nuvelo::testing_support {

// A day at a place with the moon at `moonAgeHour`, as a run of the main window displays it; without
// `computed`, only its date and place, as the main window reads its fields.
inline DisplayedDay DayAt(const PlaceTexts& place, const std::string& name, const CalendarDate& date,
                          bool computed = true, double moonAgeHour = 12.0) {
  CalcState state;
  DayResult result;
  std::string dateCodeText;
  ReadInputs(place, DateFieldTexts(date), state, result, dateCodeText);
  if (computed) ComputeDay(state, result, dateCodeText, moonAgeHour);
  return DayOfRun(state, result, name, place, moonAgeHour);
}

class FakeDayHost : public DayHost {
 public:
  std::optional<DisplayedDay> displayed;  // none before the first run
  // The fields: their place, the place's name and their date.
  PlaceTexts fieldsPlace;
  std::string fieldsName;
  CalendarDate fieldsDate{};
  std::vector<bool> fieldsRead;      // each reading of the fields, and whether it asked for the results
  std::vector<CalendarDate> chosen;  // the dates the child chose

  const DisplayedDay* LastDisplayedDay() const override { return displayed ? &*displayed : nullptr; }
  DisplayedDay FieldsDay(bool computed) override {
    fieldsRead.push_back(computed);
    return DayAt(fieldsPlace, fieldsName, fieldsDate, computed);
  }
  void ChooseDate(const CalendarDate& date) override { chosen.push_back(date); }
};

}  // namespace nuvelo::testing_support
