#include "almanac/planet_sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/close_approaches.h"
#include "core/constants.h"
#include "core/jst_minute.h"
#include "core/observer_geometry.h"
#include "core/roots.h"

namespace nuvelo {

namespace {

// The nodes of the day's track, hours after 0:00 JST.
constexpr double kNodeHours[] = {0.0, 9.0, 18.0, 27.0, 36.0};
constexpr int kNodes = 5;
// The earth's turn in apparent sidereal time per hour of UT1, degrees.
constexpr double kSiderealDegreesPerHour = 360.98564736629 / 24.0;
// The samples of the day's events and of the night, hours; the crossings closed in to under a second.
constexpr double kEventSampleHours = 0.5;
constexpr double kNightSampleHours = 1.0 / 6.0;
constexpr double kSettledHours = 0.1 / 3600.0;
// The false-position passes at most; the brackets of an hour or a day close in within a few.
constexpr int kRootPasses = 60;
constexpr double kNightBeginHour = 12.0;
constexpr double kNightEndHour = 36.0;
// The moon's radius, au.
constexpr double kMoonRadiusAu = 1737.4 / 149597870.7;

double Sin(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double Cos(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

// A body's right ascension (carried across 360°) and declination at the nodes.
struct Track {
  double Ra[kNodes];
  double Dec[kNodes];
};

struct Horizontal {
  double Altitude;   // degrees, geometric
  double Azimuth;    // degrees from north through east
  double HourAngle;  // degrees in [-180, 180)
};

// The sky of one date at one place: the sun's and the planets' tracks and the sidereal time.
class DaySky {
 public:
  DaySky(const Observer& observer, const CalendarDate& date) : observer_(observer) {
    universalMidnight_ = UniversalJulianDateAtJstMidnight(date.Year, date.Month, date.Day);
    deltaT_ = DeltaTDays(universalMidnight_);
    for (int i = 0; i < kNodes; ++i) {
      const double tt = TerrestrialAt(kNodeHours[i]);
      const FrameOfDate frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
      const SkyDirection sun = ApparentSunDirection(tt, frame);
      Put(sun_, i, sun.RightAscension, sun.Declination);
      for (const Planet planet : kPlanets) {
        const PlanetPlace place = ApparentPlanetPlace(planet, tt, frame);
        Put(planets_[static_cast<int>(planet)], i, place.RightAscension, place.Declination);
      }
    }
    const double tt = TerrestrialAt(0.0);
    sidereal0_ = ApparentSiderealDegrees(universalMidnight_, tt, FrameOfDateAt(tt, NutationSeries::Short2000B));
  }

  double TerrestrialAt(double hour) const { return universalMidnight_ + hour / 24.0 + deltaT_; }
  const Track& SunTrack() const { return sun_; }
  const Track& PlanetTrack(Planet planet) const { return planets_[static_cast<int>(planet)]; }

  Horizontal At(const Track& track, double hour) const {
    double weights[kNodes];
    for (int i = 0; i < kNodes; ++i) {
      weights[i] = 1.0;
      for (int j = 0; j < kNodes; ++j) {
        if (j != i) weights[i] *= (hour - kNodeHours[j]) / (kNodeHours[i] - kNodeHours[j]);
      }
    }
    double ra = 0.0, dec = 0.0;
    for (int i = 0; i < kNodes; ++i) {
      ra += weights[i] * track.Ra[i];
      dec += weights[i] * track.Dec[i];
    }
    const double hourAngle = WrappedDegrees(sidereal0_ + kSiderealDegreesPerHour * hour + observer_.Longitude - ra);
    const double phi = observer_.Latitude;
    const double sinAltitude = std::clamp(Sin(phi) * Sin(dec) + Cos(phi) * Cos(dec) * Cos(hourAngle), -1.0, 1.0);
    const double azimuth =
        std::atan2(-Cos(dec) * Sin(hourAngle), Sin(dec) * Cos(phi) - Cos(dec) * Sin(phi) * Cos(hourAngle));
    double azimuthDegrees = azimuth / kRadiansPerDegree;
    if (azimuthDegrees < 0.0) azimuthDegrees += 360.0;
    return {std::asin(sinAltitude) / kRadiansPerDegree, azimuthDegrees, hourAngle};
  }

 private:
  static void Put(Track& track, int i, double ra, double dec) {
    if (i > 0) ra = track.Ra[i - 1] + WrappedDegrees(ra - track.Ra[i - 1]);
    track.Ra[i] = ra;
    track.Dec[i] = dec;
  }

  Observer observer_;
  double universalMidnight_ = 0.0;
  double deltaT_ = 0.0;
  double sidereal0_ = 0.0;
  Track sun_{};
  Track planets_[std::size(kPlanets)]{};
};

// The first instant in [begin, end] (hours) where `f` turns from below zero to above it (`upward`) or the
// other way, sampled `step` hours apart and closed in; -1 where there is none. `accept` rejects a sign
// change that is a jump rather than a crossing.
template <typename F>
double FirstCrossing(F f, double begin, double end, double step, bool upward) {
  double a = begin, fa = f(a);
  const int steps = static_cast<int>(std::ceil((end - begin) / step));
  for (int i = 1; i <= steps; ++i) {
    const double b = i == steps ? end : begin + i * step;
    const double fb = f(b);
    if ((fa < 0.0) == upward && (fb < 0.0) != upward)
      return FalsePosition(f, a, fa, b, fb, kSettledHours, kRootPasses).Estimate;
    a = b;
    fa = fb;
  }
  return -1.0;
}

void Events(const DaySky& sky, Planet planet, double horizon, PlanetOfDay& day) {
  const Track& track = sky.PlanetTrack(planet);
  const auto aboveHorizon = [&](double h) { return sky.At(track, h).Altitude - horizon; };
  day.Rise = FirstCrossing(aboveHorizon, 0.0, 24.0, kEventSampleHours, true);
  day.Set = FirstCrossing(aboveHorizon, 0.0, 24.0, kEventSampleHours, false);
  if (day.Rise >= 0.0) day.RiseAzimuth = sky.At(track, day.Rise).Azimuth;
  if (day.Set >= 0.0) day.SetAzimuth = sky.At(track, day.Set).Azimuth;
  // The upper transit: the hour angle rising through zero; the jump from +180 to -180 is the lower one.
  const auto hourAngle = [&](double h) {
    const double angle = sky.At(track, h).HourAngle;
    return angle < -90.0 ? angle + 360.0 : angle;  // no jump near the upper transit
  };
  day.Transit = FirstCrossing(hourAngle, 0.0, 24.0, kEventSampleHours, true);
  if (day.Transit >= 0.0) {
    const double h = sky.At(track, day.Transit).Altitude;
    day.TransitAltitude = h > kLowestRefractedAltitude ? h + AltitudeRefractionDeg(h) : h;
  }
}

// The longest stretch of the night with `inside(h)` above zero, closed in at both ends.
template <typename F>
void LongestStretch(F inside, double& begin, double& end) {
  begin = end = -1.0;
  double a = kNightBeginHour, fa = inside(a);
  double since = fa > 0.0 ? a : -1.0;
  const int steps = static_cast<int>(std::ceil((kNightEndHour - kNightBeginHour) / kNightSampleHours));
  const auto close = [&](double from, double to) {
    if (to - from > end - begin) {
      begin = from;
      end = to;
    }
  };
  for (int i = 1; i <= steps; ++i) {
    const double b = i == steps ? kNightEndHour : kNightBeginHour + i * kNightSampleHours;
    const double fb = inside(b);
    if ((fa > 0.0) != (fb > 0.0)) {
      const double crossing = FalsePosition(inside, a, fa, b, fb, kSettledHours, kRootPasses).Estimate;
      if (fb > 0.0) {
        since = crossing;
      } else {
        close(since, crossing);
        since = -1.0;
      }
    }
    a = b;
    fa = fb;
  }
  if (since >= 0.0) close(since, kNightEndHour);
}

}  // namespace

std::vector<PlanetOfDay> ComputePlanetsOfDay(const Observer& observer, const CalendarDate& date) {
  const double horizon = -(RefractionDeg() + HorizonDipDeg(observer.Elevation));
  const DaySky sky(observer, date);
  const double valuesTt = sky.TerrestrialAt(kPlanetValuesHour);
  const FrameOfDate frame = FrameOfDateAt(valuesTt, NutationSeries::Short2000B);
  const SkyDirection sun = ApparentSunDirection(valuesTt, frame);
  std::vector<PlanetOfDay> days;
  for (const Planet planet : kPlanets) {
    PlanetOfDay day;
    day.Body = planet;
    Events(sky, planet, horizon, day);
    const PlanetPlace place = ApparentPlanetPlace(planet, valuesTt, frame);
    day.Magnitude = place.Magnitude;
    day.Elongation = AngleBetweenDegrees(place.Direction, sun.Direction);
    day.East = WrappedDegrees(place.Longitude - sun.Longitude) > 0.0;
    day.Constellation = ConstellationOf(place.Direction);
    LongestStretch(
        [&](double h) {
          return std::min(sky.At(sky.PlanetTrack(planet), h).Altitude - kObservingPlanetAltitude,
                          kObservingSunAltitude - sky.At(sky.SunTrack(), h).Altitude);
        },
        day.ObservableBegin, day.ObservableEnd);
    days.push_back(day);
  }
  return days;
}

std::vector<PlanetAltitudes> BrightPlanetAltitudes(const Observer& observer, const CalendarDate& date,
                                                   const std::vector<double>& hours) {
  const DaySky sky(observer, date);
  std::vector<PlanetAltitudes> curves;
  for (const Planet planet : kBrightPlanets) {
    PlanetAltitudes curve{planet, {}};
    curve.Altitudes.reserve(hours.size());
    for (const double hour : hours) {
      const double h = sky.At(sky.PlanetTrack(planet), hour).Altitude;
      curve.Altitudes.push_back(h >= 0.0 ? h + AltitudeRefractionDeg(h) : h);
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

RadiantNight RadiantNightOf(const MeteorShowerPeak& peak, const Observer& observer) {
  const JstMinute minute = JstMinuteOf(peak.Instant);
  CalendarDate date = minute.Date;
  if (minute.Minute < 12 * 60) date = JstMinuteOf(peak.Instant - 1.0).Date;
  const DaySky sky(observer, date);
  // The radiant's place of date: its J2000.0 direction turned by the frame of the night's middle.
  const FrameOfDate frame = FrameOfDateAt(sky.TerrestrialAt(24.0), NutationSeries::Short2000B);
  const double ra = peak.Shower->RadiantRightAscension, dec = peak.Shower->RadiantDeclination;
  const double gcrs[3] = {Cos(dec) * Cos(ra), Cos(dec) * Sin(ra), Sin(dec)};
  double ofDate[3];
  ToEquatorOfDate(frame, gcrs, ofDate);
  Track track{};
  for (int i = 0; i < kNodes; ++i) {
    track.Ra[i] = std::atan2(ofDate[1], ofDate[0]) / kRadiansPerDegree;
    track.Dec[i] = std::asin(std::clamp(ofDate[2], -1.0, 1.0)) / kRadiansPerDegree;
  }
  const auto altitude = [&](double h) { return sky.At(track, h).Altitude; };
  RadiantNight night{date};
  night.Rise = FirstCrossing(altitude, kNightBeginHour, kNightEndHour, kEventSampleHours, true);
  night.Set = FirstCrossing(altitude, kNightBeginHour, kNightEndHour, kEventSampleHours, false);
  night.AlwaysUp = night.Rise < 0.0 && night.Set < 0.0 && altitude(24.0) > 0.0;
  return night;
}

std::vector<LunarOccultation> LunarOccultationsBetween(const Observer& observer, double from, double to) {
  // The moon's parallax is at most about 1.02° and its semi-diameter 0.28°: only a conjunction closer than
  // this can hide the planet from some place.
  constexpr double kCandidateDegrees = 1.4;
  constexpr double kWindowDays = 0.3;
  constexpr double kStepDays = 2.0 / 1440.0;
  // The planet's centre closes on the moon's limb seen from a place by at most about 1° an hour (the moon's
  // motion on the planet, under 0.7° an hour, and the daily turn of its parallax, under 0.3°): while it is
  // outside, the next sample is taken no later than the limb could reach it, and never sooner than kStepDays.
  constexpr double kClosingDegreesPerDay = 24.0;
  constexpr double kSettledDays = 1.0 / 86400.0;
  std::vector<LunarOccultation> occultations;
  for (const CloseApproach& approach : CloseApproachesBetween(from - kWindowDays, to + kWindowDays)) {
    if (!approach.WithMoon || approach.Separation > kCandidateDegrees) continue;
    const Planet planet = approach.Second;
    // The planet's centre inside the moon's limb (above zero) and the moon's geometric altitude.
    const auto geometry = [&](double tt, double* moonAltitude) {
      const FrameOfDate frame = FrameOfDateAt(tt, NutationSeries::Short2000B);
      const double universal = tt - DeltaTDays(tt);
      double moon[3], moonOfDate[3], planetOfDate[3], place[3];
      ApparentMoonPosition(tt, moon);
      ToEquatorOfDate(frame, moon, moonOfDate);
      ToEquatorOfDate(frame, ApparentPlanetPlace(planet, tt, frame).Direction, planetOfDate);
      PlacePositionOfDate(observer.Longitude, observer.Latitude, observer.Elevation,
                          ApparentSiderealDegrees(universal, tt, frame), place);
      double topocentric[3];
      for (int k = 0; k < 3; ++k) topocentric[k] = moonOfDate[k] - place[k];
      const double distance = std::sqrt(topocentric[0] * topocentric[0] + topocentric[1] * topocentric[1] +
                                        topocentric[2] * topocentric[2]);
      if (moonAltitude != nullptr) {
        const double placeDistance = std::sqrt(place[0] * place[0] + place[1] * place[1] + place[2] * place[2]);
        double cosZenith = 0.0;
        for (int k = 0; k < 3; ++k) cosZenith += topocentric[k] * place[k];
        *moonAltitude = std::asin(std::clamp(cosZenith / (distance * placeDistance), -1.0, 1.0)) / kRadiansPerDegree;
      }
      return std::asin(kMoonRadiusAu / distance) / kRadiansPerDegree - AngleBetweenDegrees(topocentric, planetOfDate);
    };
    const auto inside = [&](double tt) { return geometry(tt, nullptr); };
    double a = approach.Instant - kWindowDays, fa = inside(a);
    double begin = fa > 0.0 ? a : -1.0;
    const double end = approach.Instant + kWindowDays;
    for (double b = a + std::max(kStepDays, -fa / kClosingDegreesPerDay); b <= end;
         b += std::max(kStepDays, -fa / kClosingDegreesPerDay)) {
      const double fb = inside(b);
      if ((fa > 0.0) != (fb > 0.0)) {
        const double crossing = FalsePosition(inside, a, fa, b, fb, kSettledDays, kRootPasses).Estimate;
        if (fb > 0.0) {
          begin = crossing;
        } else if (begin >= 0.0) {
          double middleAltitude = 0.0;
          geometry((begin + crossing) / 2.0, &middleAltitude);
          double beginAltitude = 0.0, endAltitude = 0.0;
          geometry(begin, &beginAltitude);
          geometry(crossing, &endAltitude);
          const double horizon = -(RefractionDeg() + HorizonDipDeg(observer.Elevation));
          const bool seen = std::max({beginAltitude, endAltitude, middleAltitude}) > horizon;
          if (seen && begin >= from && begin < to) {
            occultations.push_back({planet, begin, crossing, middleAltitude});
          }
          begin = -1.0;
        }
      }
      a = b;
      fa = fb;
    }
  }
  std::sort(occultations.begin(), occultations.end(),
            [](const LunarOccultation& x, const LunarOccultation& y) { return x.Begin < y.Begin; });
  return occultations;
}

}  // namespace nuvelo
