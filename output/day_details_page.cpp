#include "output/day_details_page.h"

#include <iterator>

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "almanac/rekichu_year.h"
#include "output/rekichu_text.h"

namespace nuvelo {

std::vector<DetailLine> DayDetailsPageLines(CalcState place, const DayResult& day, double moonAgeHour) {
  const DayDetails details = ComputeDayDetails(place, day, moonAgeHour);
  const CalendarDate date{day.Year, day.Month, day.Day};
  std::vector<DetailLine> lines = DayDetailsLines(day, details, moonAgeHour, AlmanacPeriodEvents(RunKind::Day, date));
  std::vector<DetailLine> rekichu = RekichuLines(RekichuOn(ComputeRekichuYear(date.Year), date));
  lines.insert(lines.end(), std::make_move_iterator(rekichu.begin()), std::make_move_iterator(rekichu.end()));
  return lines;
}

}  // namespace nuvelo
