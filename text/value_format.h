#pragma once

#include <string>

namespace nuvelo {

// Texts of a time of day in hours. A negative value (or one that is not a number) means "no value"
// and gives the star marker of the formatter's width.

// The minute after 0:00 that FormatHourMinute shows for `hours`: minutes rounded to the nearest
// (halves to even), " 6:05" giving 365 and a time shown as 24:00 giving 1440; -1 for no value.
// Every text or file that gives an event to the minute takes its minute from here.
int ShownMinute(double hours);

// "%2d:%.2d", minutes rounded to the nearest (halves to even): " 6:05"; marker "**:**".
std::string FormatHourMinute(double hours);

// Hours, minutes and tenths of a minute, tenths rounded to the nearest (halves to even): " 6:05.3";
// marker "**:**.*".
std::string FormatHourMinuteTenth(double hours);

// "%2d:%.2d:%.2d", seconds rounded to the nearest (halves to even) and clamped to 59, never carried
// into the minute: " 6:05:18"; marker "**:**:**".
std::string FormatHourMinuteSecond(double hours);

// The second after 0:00 that FormatHourMinuteSecond shows for `hours`: " 6:05:18" gives 21918; -1 for
// no value. The difference of two shown times is the difference of their texts.
long ShownSecond(double hours);

// printf's "%<width>.<decimals>f", except that a value exactly halfway between two results goes away
// from zero (2.25 gives " 2.3" with width 4 and one decimal) where printf would go to the even one.
std::string FormatFixed(double value, int width, int decimals);

// The weekday label "（日）" to "（土）" of a weekday number, Sunday = 1.
const char* WeekdayLabelOf(int dayOfWeek);

// Sets `text` to the date as the date label shows it, " %4d/%.2d/%.2d " followed by the weekday label:
// " 2008/10/15 （水）". Reuses the text's storage, so a label written date after date allocates nothing.
void AssignDateLabelText(int year, int month, int day, int dayOfWeek, std::string& text);

}  // namespace nuvelo
