#include "form/displayed_day.h"

#include "almanac/almanac_events.h"
#include "almanac/day_details.h"
#include "almanac/eclipse_list.h"
#include "almanac/inputs.h"
#include "core/time_base.h"
#include "form/date_step.h"
#include "form/file_names.h"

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

TonightSky DisplayedDayTonight(const DisplayedDay& day) {
  return ComputeTonightSky(TypedObserver(day), DateOf(day.Day));
}

std::vector<PlanetAltitudes> DisplayedDayPlanetAltitudes(const DisplayedDay& day, const std::vector<double>& hours) {
  return BrightPlanetAltitudes(TypedObserver(day), DateOf(day.Day), hours);
}

}  // namespace nuvelo
