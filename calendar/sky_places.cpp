#include "calendar/sky_places.h"

#include <cmath>

namespace nuvelo {

SkyPlacesOfSpan::SkyPlacesOfSpan(double from, double to, int marginDays)
    : from_(from), to_(to), firstDay_(-marginDays) {
  const int last = static_cast<int>(std::ceil(std::max(0.0, to - from))) + marginDays;
  days_.resize(static_cast<std::size_t>(last - firstDay_ + 1));
}

SkyPlacesOfSpan::Day* SkyPlacesOfSpan::DayOf(double tt) {
  // Julian dates of these centuries carry whole days exactly, so the instants the searches reach by
  // adding whole days to the start match from + n bit for bit.
  const double offset = tt - from_;
  if (offset != std::floor(offset)) return nullptr;
  const double index = offset - firstDay_;
  if (index < 0.0 || index >= static_cast<double>(days_.size())) return nullptr;
  return &days_[static_cast<std::size_t>(index)];
}

const FrameOfDate& SkyPlacesOfSpan::FrameOf(Day& day, double tt) {
  if (!day.Frame) day.Frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
  return *day.Frame;
}

FrameOfDate SkyPlacesOfSpan::Frame(double tt) {
  Day* day = DayOf(tt);
  return day != nullptr ? FrameOf(*day, tt) : FrameOfDateAt(tt, NutationSeries::Short2000B);
}

EarthState SkyPlacesOfSpan::Earth(double tt) {
  Day* day = DayOf(tt);
  if (day == nullptr) return EarthStateAt(tt);
  if (!day->Earth) day->Earth = EarthStateAt(tt);
  return *day->Earth;
}

SkyDirection SkyPlacesOfSpan::Sun(double tt) {
  Day* day = DayOf(tt);
  if (day == nullptr) return ApparentSunDirection(tt, FrameOfDateAt(tt, NutationSeries::Short2000B));
  if (!day->Sun) {
    if (!day->Earth) day->Earth = EarthStateAt(tt);
    day->Sun = ApparentSunDirection(tt, FrameOf(*day, tt), *day->Earth);
  }
  return *day->Sun;
}

PlanetPlace SkyPlacesOfSpan::Place(Planet planet, double tt) {
  Day* day = DayOf(tt);
  if (day == nullptr) return ApparentPlanetPlace(planet, tt, FrameOfDateAt(tt, NutationSeries::Short2000B));
  std::optional<PlanetPlace>& place = day->Places[static_cast<std::size_t>(planet)];
  if (!place) {
    if (!day->Earth) day->Earth = EarthStateAt(tt);
    place = ApparentPlanetPlace(planet, tt, FrameOf(*day, tt), *day->Earth);
  }
  return *place;
}

}  // namespace nuvelo
