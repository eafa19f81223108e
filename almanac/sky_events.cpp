#include "almanac/sky_events.h"

#include <algorithm>
#include <utility>

#include "calendar/close_approaches.h"
#include "calendar/meteor_showers.h"
#include "calendar/planet_phenomena.h"
#include "core/jst_minute.h"

namespace nuvelo {

namespace {

// An instant up to half a minute before 0:00 JST prints as 0:00 of the date.
constexpr double kRoundingMarginDays = 1.0 / 1440.0;

}  // namespace

std::vector<AlmanacEvent> SkyEventsOfDates(const CalendarDate& first, const CalendarDate& last) {
  const double from = TerrestrialJulianDateAtJstMidnight(first) - kRoundingMarginDays;
  const double to = TerrestrialJulianDateAtJstMidnight(AddDays(last, 1));
  const long firstDay = DaysFromCivil(first), lastDay = DaysFromCivil(last);
  std::vector<AlmanacEvent> events;
  // The line of `instant` where its printed date lies in the span; null otherwise.
  const auto line = [&](double instant, AlmanacEventKind kind, std::string_view name) -> AlmanacEvent* {
    const JstMinute shown = JstMinuteOf(instant);
    const long day = DaysFromCivil(shown.Date);
    if (day < firstDay || day > lastDay) return nullptr;
    events.push_back({shown.Date, shown.Minute, kind, name});
    return &events.back();
  };
  // The phenomena and the close approaches sample the same days: their places are computed once.
  SkyPlacesOfSpan sky(from, to);
  for (const PlanetPhenomenon& phenomenon : PlanetPhenomenaBetween(sky)) {
    if (AlmanacEvent* event =
            line(phenomenon.Instant, AlmanacEventKind::Planet, PlanetPhenomenonName(phenomenon.Kind))) {
      event->Body = PlanetName(phenomenon.Body);
      event->Angle = phenomenon.Angle;
    }
  }
  for (const CloseApproach& approach : CloseApproachesBetween(sky)) {
    if (AlmanacEvent* event = line(approach.Instant, AlmanacEventKind::Approach, "接近")) {
      event->Body = approach.WithMoon ? std::string_view("月") : PlanetName(approach.First);
      event->SecondBody = PlanetName(approach.Second);
      event->SecondNorth = approach.SecondNorth;
      event->Angle = approach.Separation;
    }
  }
  for (const MeteorShowerPeak& peak : MeteorShowerPeaksBetween(from, to)) {
    if (AlmanacEvent* event = line(peak.Instant, AlmanacEventKind::Meteor, peak.Shower->Name)) {
      event->MoonAge = peak.MoonAge;
      event->MoonIllumination = peak.MoonIllumination;
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const AlmanacEvent& a, const AlmanacEvent& b) {
    return std::pair(DaysFromCivil(a.Date), a.Minute) < std::pair(DaysFromCivil(b.Date), b.Minute);
  });
  return events;
}

}  // namespace nuvelo
