#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "almanac/altitude_curves.h"
#include "almanac/places.h"
#include "calendar/eclipses.h"
#include "core/time_base.h"

namespace nuvelo {

// One eclipse and how it looks from a place.
struct EclipseAtPlace {
  bool IsSolar = false;
  SolarEclipse Solar;  // when IsSolar
  LocalSolarEclipse SolarLocal;
  LunarEclipse Lunar;  // otherwise
  LocalLunarEclipse LunarLocal;

  double Greatest() const { return IsSolar ? Solar.Greatest : Lunar.Greatest(); }  // Julian date, TT
  // The greatest eclipse at the place: a solar eclipse's local greatest (-1 where it does not happen
  // there), a lunar eclipse's greatest, the same everywhere. Julian date, TT.
  double GreatestHere() const;
  std::string_view TypeName() const;  // the eclipse's own type: 皆既日食, 部分月食, …
  // The global magnitude: the solar eclipse's at greatest eclipse, the lunar eclipse's umbral one (its
  // penumbral one for a penumbral eclipse).
  double Magnitude() const;
  // The place sees it (LocalSolarEclipse::Seen, LocalLunarEclipse::Seen): for a solar eclipse, some of it
  // with the sun above the horizon; for a lunar one, some of its own phase with the moon up and the sun
  // down (the umbral phase, or the penumbral phase of a penumbral eclipse).
  bool Seen() const;
  // What the place sees, named as the eclipse types are: a solar eclipse 皆既日食 or 金環日食 where some
  // of its central phase is seen (CentralSeen), else 部分日食; a lunar eclipse 皆既月食 where some of its
  // total phase is visible, else 部分月食 where some of its umbral phase is, else 半影月食. Empty where
  // the place does not see it. The 2030-06-01 annular eclipse is 金環日食 at 札幌, 部分日食 at 東京.
  std::string_view SeenTypeName() const;
  // SeenTypeName, followed by the eclipse's own type where that differs: "部分日食（金環日食）".
  std::string SeenName() const;
  // From the first contact to the last at the place (solar; -1, -1 where it does not happen there) or
  // on the whole earth (lunar: the umbral contacts, the penumbral ones of a penumbral eclipse), TT.
  double SpanBegin() const;
  double SpanEnd() const;
};

// Given: the place fields as typed (world geodetic longitude and latitude in degrees, elevation in
//   metres; an empty elevation is 0).
// Returned: the place they give.
// Notes: throws InputError for a field that is not a number or a longitude or latitude out of range.
EclipsePlace EclipsePlaceOf(const PlaceTexts& place);

// Given: the span `from` <= t < `to`, Julian dates in TT; a `place`.
// Returned: the eclipses whose greatest eclipse falls in the span, in time order, each with its view
//   from the place.
std::vector<EclipseAtPlace> EclipsesBetween(double from, double to, const EclipsePlace& place);

// Given: the JST years `firstYear` to `lastYear` (2000 to 2100); a `place`.
// Returned: the eclipses whose greatest eclipse falls in those years, in time order, each with its view
//   from the place.
// Notes: throws InputError for a year outside 2000 to 2100 or a first year after the last.
std::vector<EclipseAtPlace> EclipsesAtPlace(int firstYear, int lastYear, const EclipsePlace& place);

// Given: `year` and `month`; a `place`.
// Returned: the eclipses whose greatest eclipse falls on a JST date of that month, as above.
std::vector<EclipseAtPlace> EclipsesOfMonth(int year, int month, const EclipsePlace& place);

// Given: a JST `date`; a `place`.
// Returned: the eclipses in progress at the place on that date (their span, SpanBegin to SpanEnd, meets
//   the date), for the altitude chart to mark the span.
std::vector<EclipseAtPlace> EclipsesOnDate(const CalendarDate& date, const EclipsePlace& place);

// Given: a JST `date`; the place fields' texts.
// Returned: the hours of the date (0 to 24 JST) during which an eclipse is in progress at that place
//   (as EclipsesOnDate counts the span), for the altitude chart; empty on most dates.
// Notes: throws what EclipsePlaceOf throws.
std::vector<HourSpan> EclipseHoursOn(const CalendarDate& date, const PlaceTexts& place);

}  // namespace nuvelo
