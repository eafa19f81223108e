#include "form/displayed_day.h"

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "almanac/eclipse_list.h"
#include "almanac/inputs.h"
#include "almanac/rekichu_year.h"
#include "core/time_base.h"
#include "form/date_step.h"
#include "form/file_names.h"
#include "output/rekichu_text.h"

namespace nuvelo {

namespace {

CalendarDate DateOf(const DayResult& day) { return {day.Year, day.Month, day.Day}; }

Observer TypedObserver(const DisplayedDay& day) {
  const EclipsePlace place = EclipsePlaceOf(day.Typed);
  return {place.Longitude, place.Latitude, place.Elevation};
}

}  // namespace

DisplayedDay DayOfRun(const CalcState& runPlace, const DayResult& day, const std::string& stationName,
                      const PlaceTexts& typed, double moonAgeHour) {
  DisplayedDay displayed{runPlace, day,         stationName,
                         typed,    moonAgeHour, PlaceFileStem(stationName, PlaceNameKind::Typed, FileNameUse::Dialog)};
  displayed.Place.DateCode = MakeDateCode(day.Year, day.Month, day.Day);
  displayed.Place.DayCount = ComputeDayCount(displayed.Place.DateCode);
  return displayed;
}

DisplayedDay DayOfGridRow(const DayResult& day, const std::string& stationName, const PlaceTexts& typed,
                          double moonAgeHour) {
  DisplayedDay kept{CalcState{}, day,         stationName,
                    typed,       moonAgeHour, PlaceFileStem(stationName, PlaceNameKind::Typed, FileNameUse::Dialog)};
  // The day itself is the row's, not computed again; reading the place sets the state's date.
  DayResult scratch;
  std::string dateCodeText;
  ReadInputs(typed, DateFieldTexts(DateOf(day)), kept.Place, scratch, dateCodeText);
  return kept;
}

std::string DisplayedDayTitle(const DisplayedDay& day) {
  return PlainPlaceName(day.StationName) + "　" + day.Day.DateLabel;
}

std::vector<DetailLine> DisplayedDayDetails(const DisplayedDay& day) {
  // On a copy of the day's state: the details search dates around it.
  CalcState place = day.Place;
  const DayDetails details = ComputeDayDetails(place, day.Day, day.MoonAgeHour);
  const CalendarDate date = DateOf(day.Day);
  std::vector<DetailLine> lines =
      DayDetailsLines(day.Day, details, day.MoonAgeHour, AlmanacPeriodEvents(RunKind::Day, date));
  std::vector<DetailLine> rekichu = RekichuLines(RekichuOn(ComputeRekichuYear(date.Year), date));
  lines.insert(lines.end(), std::make_move_iterator(rekichu.begin()), std::make_move_iterator(rekichu.end()));
  return lines;
}

TonightSky DisplayedDayTonight(const DisplayedDay& day) {
  return ComputeTonightSky(TypedObserver(day), DateOf(day.Day));
}

std::vector<PlanetAltitudes> DisplayedDayPlanetAltitudes(const DisplayedDay& day, const std::vector<double>& hours) {
  return BrightPlanetAltitudes(TypedObserver(day), DateOf(day.Day), hours);
}

}  // namespace nuvelo
