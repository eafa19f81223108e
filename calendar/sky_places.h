#pragma once

#include <optional>
#include <vector>

#include "calendar/planets.h"

namespace nuvelo {

// The apparent places of the sun and the planets over one span, kept at the instants a whole number of
// days from its start: the planets' phenomena and the close approaches of the span sample those instants,
// and each is computed once, its frame of date (IAU 2000B nutation) and the earth's state shared by the
// sun and every planet there. Other instants are computed each time they are asked for.
// A caller searching one span for several kinds of event owns one and hands it to each search.
class SkyPlacesOfSpan {
 public:
  // The span from <= instant < to (Julian dates, TT); the kept days reach `marginDays` either side.
  SkyPlacesOfSpan(double from, double to, int marginDays = 8);

  double From() const { return from_; }
  double To() const { return to_; }

  // Whether the places at `terrestrialJulianDate` are kept (a whole number of days from the start).
  bool Keeps(double terrestrialJulianDate) { return DayOf(terrestrialJulianDate) != nullptr; }
  FrameOfDate Frame(double terrestrialJulianDate);
  EarthState Earth(double terrestrialJulianDate);
  SkyDirection Sun(double terrestrialJulianDate);
  PlanetPlace Place(Planet planet, double terrestrialJulianDate);

 private:
  struct Day {
    std::optional<FrameOfDate> Frame;
    std::optional<EarthState> Earth;
    std::optional<SkyDirection> Sun;
    std::optional<PlanetPlace> Places[std::size(kPlanets)];
  };
  // The kept day of `tt`, or null where `tt` is not a whole number of days from the start or lies outside.
  Day* DayOf(double tt);
  const FrameOfDate& FrameOf(Day& day, double tt);

  double from_;
  double to_;
  int firstDay_;
  std::vector<Day> days_;
};

}  // namespace nuvelo
