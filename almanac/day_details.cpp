#include "almanac/day_details.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "calendar/moon_phases.h"
#include "core/angles.h"
#include "core/civil_days.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/observer_geometry.h"
#include "core/roots.h"
#include "core/time_base.h"
#include "moon/moon_position.h"
#include "sun/sun_events.h"
#include "sun/sun_position.h"
#include "text/value_format.h"

namespace nuvelo {

namespace {

// The moon's place over the dark part of the night is taken from its series at three equally spaced
// instants (five when the night is longer than 14 hours) and interpolated between them by the one
// polynomial through them: over half a day its longitude departs from a parabola by under an arc
// second, a tenth of a second of the moon's rising. Its altitude over that track is sampled at most
// this many hours apart: the altitude changes by at most 15° an hour, and the moon stays above or below
// the horizon for hours at a stretch wherever it rises and sets at all.
constexpr double kMoonSampleHours = 1.0;
constexpr double kLongNightHours = 14.0;
// A crossing of the horizon is refined until its bracket is shorter than this (one second, in hours).
constexpr double kCrossingToleranceHours = 1.0 / 3600.0;
constexpr int kCrossingPassLimit = 30;

// The state of the date `days` days from the date of `state`, at the same place, with an empty memo.
CalcState NeighbourDate(const CalcState& state, int days) {
  const CalendarDate date = AddDays(DecodeDateCode(state.DateCode), days);
  CalcState neighbour;
  neighbour.Observer = state.Observer;
  neighbour.DateCode = MakeDateCode(date.Year, date.Month, date.Day);
  neighbour.DayCount = ComputeDayCount(neighbour.DateCode);
  return neighbour;
}

// The sun's geometric altitude at `hour` of the date minus the altitude a search for `altitude` aims
// at (the dip and the sun's parallax as the solver takes them): below 0 the sun is below `altitude`.
double SunAboveAltitude(CalcState& state, double hour, double altitude, double dip) {
  SetTrialInstant(state, hour / 24.0);
  const SunPlace sun = SunPosition(state);
  const double T = state.ElapsedYears;
  const std::optional<EquatorialPosition> equatorial =
      EclipticToEquatorial(NormalizeDegrees(sun.Longitude), 0.0, ObliquityDeg(T));
  if (!equatorial) throw CalculationError("太陽の高度を計算できません：太陽の赤経が求められませんでした。");
  const double hourAngle =
      LocalSiderealDeg(T, state.DayFraction, state.Observer.Longitude) - equatorial->RightAscension;
  const std::optional<double> h = GeometricAltitudeDeg(equatorial->Declination, state.Observer.Latitude, hourAngle);
  if (!h) throw CalculationError("太陽の高度を計算できません：高度の式が定義域を外れました。");
  return *h - (kSunParallaxAtOneAu / sun.Distance - dip + altitude);
}

// The moon's series summed at equally spaced instants from `begin` to `end` (hours of the date), its
// longitude carried on across 360 so that the nodes run on without a jump.
class MoonTrack {
 public:
  MoonTrack(CalcState& state, double begin, double end, double dip)
      : dayCount_(state.DayCount), observer_(state.Observer), dip_(dip), begin_(begin) {
    nodes_ = end - begin > kLongNightHours ? 5 : 3;
    step_ = (end - begin) / (nodes_ - 1);
    for (int i = 0; i < nodes_; ++i) {
      SetTrialInstant(state, (begin + i * step_) / 24.0);
      const MoonPlace moon = MoonPosition(state);
      double longitude = NormalizeDegrees(moon.Longitude);
      if (i > 0) {
        while (longitude - longitude_[i - 1] > 180.0) longitude -= 360.0;
        while (longitude - longitude_[i - 1] < -180.0) longitude += 360.0;
      }
      longitude_[i] = longitude;
      latitude_[i] = moon.Latitude;
      parallax_[i] = moon.Parallax;
    }
  }

  // The moon's geometric altitude at `hour` of the date minus the altitude at which the moon's solver
  // puts moonrise and moonset (its parallax, less the horizontal refraction and the dip): below 0 the
  // moon's centre is below that horizon.
  double AboveHorizon(double hour) const {
    double weights[5];
    const double x = (hour - begin_) / step_;
    for (int i = 0; i < nodes_; ++i) {
      weights[i] = 1.0;
      for (int j = 0; j < nodes_; ++j) {
        if (j != i) weights[i] *= (x - j) / (i - j);
      }
    }
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    for (int i = 0; i < nodes_; ++i) {
      lambda += weights[i] * longitude_[i];
      beta += weights[i] * latitude_[i];
      parallax += weights[i] * parallax_[i];
    }
    const double dayFraction = hour / 24.0;
    const double T = (dayCount_ + dayFraction) / kDaysPerJulianYear;
    const std::optional<EquatorialPosition> equatorial =
        EclipticToEquatorial(NormalizeDegrees(lambda), beta, ObliquityDeg(T));
    if (!equatorial) {
      throw CalculationError(
          "月の高度を計算できません：月の赤経の式が 0 で割られました（月が天の極の方向にあります）。");
    }
    const double hourAngle = LocalSiderealDeg(T, dayFraction, observer_.Longitude) - equatorial->RightAscension;
    const std::optional<double> h = GeometricAltitudeDeg(equatorial->Declination, observer_.Latitude, hourAngle);
    if (!h) throw CalculationError("月の高度を計算できません：高度の式が定義域を外れました。");
    return *h - (parallax - RefractionDeg() - dip_);
  }

 private:
  double dayCount_;
  Observer observer_;
  double dip_;
  double begin_;
  double step_ = 0.0;
  int nodes_ = 3;
  double longitude_[5] = {};
  double latitude_[5] = {};
  double parallax_[5] = {};
};

// The hour between `a` and `b` at which the moon crosses its horizon, given its height above it there
// (`fa`, `fb` of opposite signs): the false-position estimate once the bracket is under a second.
double RefineMoonCrossing(const MoonTrack& track, double a, double fa, double b, double fb) {
  const auto above = [&track](double hour) { return track.AboveHorizon(hour); };
  return FalsePosition(above, a, fa, b, fb, kCrossingToleranceHours, kCrossingPassLimit, TrialPoint::FromHigh).Estimate;
}

// The stretches of [begin, end] (hours of the date) in which the moon is below its horizon.
std::vector<DarkInterval> MoonDownWithin(CalcState& state, double begin, double end, double dip) {
  std::vector<DarkInterval> intervals;
  const MoonTrack track(state, begin, end, dip);
  const int steps = std::max(1, static_cast<int>(std::ceil((end - begin) / kMoonSampleHours)));
  const double step = (end - begin) / steps;
  double previousHour = begin;
  double previous = track.AboveHorizon(begin);
  bool down = previous < 0.0;
  double downSince = begin;
  for (int i = 1; i <= steps; ++i) {
    const double hour = i == steps ? end : begin + i * step;
    const double height = track.AboveHorizon(hour);
    if ((height < 0.0) != (previous < 0.0)) {
      const double crossing = RefineMoonCrossing(track, previousHour, previous, hour, height);
      if (down) {
        intervals.push_back({downSince, crossing});
      } else {
        downSince = crossing;
      }
      down = !down;
    }
    previousHour = hour;
    previous = height;
  }
  if (down && downSince < end) intervals.push_back({downSince, end});
  return intervals;
}

// The part of the night from this date's evening to the next date's morning with the sun's centre
// below the astronomical twilight's altitude, in hours of the date; empty when the sun stays above it.
// `evening` is this date's setting passage through that altitude, `morning` the next date's rising one
// in hours of this date; where either is missing (the sun stays below all day, or a search did not
// settle), the night is bounded by 12 hours either side of the local mean midnight.
std::optional<TimeSpan> AstronomicalNight(CalcState& state, const std::optional<double>& evening,
                                          const std::optional<double>& morning, double dip) {
  if (evening && morning && *evening < *morning && *morning - *evening < 24.0) return TimeSpan{*evening, *morning};
  const double midnight = 24.0 + (kJstMeridian - state.Observer.Longitude) / 15.0;
  if (!(SunAboveAltitude(state, midnight, kAstronomicalTwilightAltitude, dip) < 0.0)) return std::nullopt;
  const double begin = evening && *evening<midnight&& * evening> midnight - 12.0 ? *evening : midnight - 12.0;
  const double end = morning && *morning > midnight && *morning < midnight + 12.0 ? *morning : midnight + 12.0;
  return TimeSpan{begin, end};
}

double InsideDate(const std::optional<double>& hour) { return hour && *hour >= 0.0 && *hour <= 24.0 ? *hour : -1.0; }

// Sunset minus sunrise as the record gives them (SolveSunEvent), each to the second the record shows,
// so that the day length is the difference of the two times beside it; -1 where the sun does not rise or
// set on the date.
double DayLength(const CalcState& state) {
  CalcState solving = state;
  DayResult day;
  try {
    SolveSunEvent(solving, day, SunEventKind::Rise);
    SolveSunEvent(solving, day, SunEventKind::Set);
  } catch (const CalculationError&) {
    return -1.0;
  }
  const long rise = ShownSecond(day.SunRise);
  const long set = ShownSecond(day.SunSet);
  return rise >= 0 && set >= rise ? static_cast<double>(set - rise) / 3600.0 : -1.0;
}

void ComputeDetails(CalcState& state, const DayResult& day, double moonAgeHour, DayDetails& details) {
  const double dip = HorizonDipDeg(state.Observer.Elevation);

  details.Civil = {SunAltitudeHour(state, kCivilTwilightAltitude, SunPassage::Morning),
                   SunAltitudeHour(state, kCivilTwilightAltitude, SunPassage::Evening)};
  details.Nautical = {SunAltitudeHour(state, kNauticalTwilightAltitude, SunPassage::Morning),
                      SunAltitudeHour(state, kNauticalTwilightAltitude, SunPassage::Evening)};
  const std::optional<double> astronomicalEvening =
      SunAltitudeCrossing(state, kAstronomicalTwilightAltitude, SunPassage::Evening);
  details.Astronomical = {SunAltitudeHour(state, kAstronomicalTwilightAltitude, SunPassage::Morning),
                          InsideDate(astronomicalEvening)};

  const double lowMorning = SunAltitudeHour(state, kGoldenHourLowAltitude, SunPassage::Morning);
  const double lowEvening = SunAltitudeHour(state, kGoldenHourLowAltitude, SunPassage::Evening);
  details.GoldenMorning = {lowMorning, SunAltitudeHour(state, kGoldenHourHighAltitude, SunPassage::Morning)};
  details.GoldenEvening = {SunAltitudeHour(state, kGoldenHourHighAltitude, SunPassage::Evening), lowEvening};
  details.BlueMorning = {details.Civil.Begin, lowMorning};
  details.BlueEvening = {lowEvening, details.Civil.End};

  details.DayLengthHours = DayLength(state);
  CalcState previous = NeighbourDate(state, -1);
  const double previousLength = DayLength(previous);
  details.DayLengthChangeSeconds.reset();
  if (details.DayLengthHours >= 0.0 && previousLength >= 0.0) {
    details.DayLengthChangeSeconds = (details.DayLengthHours - previousLength) * 3600.0;
  }

  CalcState next = NeighbourDate(state, 1);
  std::optional<double> astronomicalMorning =
      SunAltitudeCrossing(next, kAstronomicalTwilightAltitude, SunPassage::Morning);
  if (astronomicalMorning) *astronomicalMorning += (next.DayCount - state.DayCount) * 24.0;
  details.DarkHours.clear();
  details.DarkHoursTotal = 0.0;
  if (const std::optional<TimeSpan> night = AstronomicalNight(state, astronomicalEvening, astronomicalMorning, dip)) {
    details.DarkHours = MoonDownWithin(state, night->Begin, night->End, dip);
    for (const DarkInterval& interval : details.DarkHours) details.DarkHoursTotal += interval.End - interval.Begin;
  }

  const MoonIllumination atAgeHour = MoonIlluminationAt(state, moonAgeHour);
  details.MoonIlluminationAtAgeHour = 100.0 * atAgeHour.LitFraction;
  details.MoonWaxing = atAgeHour.Waxing;
  details.MoonIlluminationAtTransit =
      day.MoonTransit >= 0.0f ? 100.0 * MoonIlluminationAt(state, day.MoonTransit).LitFraction : -1.0;
}

}  // namespace

DayDetails ComputeDayDetails(CalcState& state, const DayResult& day, double moonAgeHour) {
  DayDetails details;
  try {
    ComputeDetails(state, day, moonAgeHour, details);
  } catch (const CalculationError& error) {
    throw CalculationError(DescribeDateAndPlace(state) + "：" + error.what());
  }
  return details;
}

}  // namespace nuvelo
