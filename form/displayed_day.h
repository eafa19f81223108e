#pragma once

#include <string>
#include <vector>

#include "almanac/places.h"
#include "almanac/tonight_sky.h"
#include "core/calc_state.h"
#include "core/day_result.h"

namespace nuvelo {

// A day the main window displayed, with the place and the options of its run: what the month calendar,
// the altitude chart and the day's details show.
struct DisplayedDay {
  CalcState Place;          // the observer, and the day's date (DateCode and DayCount)
  DayResult Day;            // the day's results (only its date while it is not computed)
  std::string StationName;  // the place's name as the place selector shows it
  PlaceTexts Typed;         // the place fields as typed (world geodetic)
  double MoonAgeHour = 12.0;
  std::string FileStem;  // the place's part of the file names proposed for the day
  // Where the place lies: the nearest municipality's office and its distance (NearestOfficeNote), or
  // "" when the municipality table could not be read.
  std::string NearestOffice = {};
};

// The day `day` of a run at the run's place `runPlace`, which a run leaves on its last computed date:
// the place is moved to the day's own date and day count. The file stem is that of the altitude chart
// (PlaceFileStem of the name as a typed name in the window's dialogs).
DisplayedDay DayOfRun(const CalcState& runPlace, const DayResult& day, const std::string& stationName,
                      const PlaceTexts& typed, double moonAgeHour);

// The day of a grid row, kept by its run: the place its run typed, read again for the row's date.
// Throws InputError as ReadInputs does (a grid row holds only places that were read once).
DisplayedDay DayOfGridRow(const DayResult& day, const std::string& stationName, const PlaceTexts& typed,
                          double moonAgeHour);

// The heading of the day's chart and details: the place's name without its filling blanks and the day's
// date label ("東京　 2024/07/31 （水）").
std::string DisplayedDayTitle(const DisplayedDay& day);

// The sky of the day's night at its place (ComputeTonightSky at the place as typed, world geodetic): the
// planets, the date's phenomena and close approaches, the night's occultations and showers.
TonightSky DisplayedDayTonight(const DisplayedDay& day);

// The bright planets' altitudes through the day at its place (BrightPlanetAltitudes) at `hours`.
std::vector<PlanetAltitudes> DisplayedDayPlanetAltitudes(const DisplayedDay& day, const std::vector<double>& hours);

}  // namespace nuvelo
