#include "almanac/tonight_sky.h"

#include "almanac/sky_events.h"
#include "core/jst_minute.h"

namespace nuvelo {

TonightSky ComputeTonightSky(const Observer& observer, const CalendarDate& date) {
  TonightSky sky;
  sky.Planets = ComputePlanetsOfDay(observer, date);
  for (AlmanacEvent& event : SkyEventsOfDates(date, date)) {
    if (event.Kind != AlmanacEventKind::Meteor) sky.Events.push_back(std::move(event));
  }
  // The night: 12:00 JST of the date to 12:00 of the next, TT.
  const double noon = TerrestrialJulianDateAtJstMidnight(date) + 0.5;
  sky.Occultations = LunarOccultationsBetween(observer, noon, noon + 1.0);
  for (const MeteorShowerPeak& peak : MeteorShowerPeaksBetween(noon, noon + 1.0)) {
    sky.Showers.push_back({peak, RadiantNightOf(peak, observer)});
  }
  return sky;
}

}  // namespace nuvelo
