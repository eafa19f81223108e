#include "text/value_format.h"

#include <cmath>
#include <cstdio>

namespace nuvelo {

namespace {

// The nearest whole number, a value exactly halfway going to the even neighbour.
long Nearest(double x) { return std::lrint(x); }

long Trunc(double x) { return static_cast<long>(std::trunc(x)); }

bool IsNoValue(double hours) { return hours < 0.0 || std::isnan(hours); }

// True when `value` lies exactly halfway between two neighbours with `decimals` decimals, that is when
// value * 2 * 10^decimals is an odd whole number. The product is checked to be exact with a fused
// multiply-add, so the test is on the exact binary value, not on a rounded product.
bool IsHalfway(double value, double scale2) {
  const double product = value * scale2;
  if (std::fma(value, scale2, -product) != 0.0) return false;
  if (!(std::fabs(product) < 9007199254740992.0)) return false;  // 2^53: every such double is even
  return product == std::trunc(product) && std::fmod(product, 2.0) != 0.0;
}

// Appends `value` (0 to 99) in two digits, with a leading zero or, when `blank`, a leading blank.
void AppendTwoDigits(long value, bool blank, std::string& text) {
  text += value < 10 ? (blank ? ' ' : '0') : static_cast<char>('0' + value / 10);
  text += static_cast<char>('0' + value % 10);
}

// `magnitude` (a non-negative value below 2^52) times 10^decimals rounded to the nearest whole number,
// as printf rounds the exact binary value, and away from zero when it lies exactly halfway. The
// product's rounding error is recovered exactly with a fused multiply-add, so the decision is taken on
// the exact product: only its distance to the nearest half matters, and that error is far smaller than
// any step between the product's neighbours.
long long ScaledNearest(double magnitude, double scale) {
  const double product = magnitude * scale;
  const double error = std::fma(magnitude, scale, -product);  // exact: magnitude * scale = product + error
  const double whole = std::floor(product);
  const double fraction = product - whole;  // exact
  const auto units = static_cast<long long>(whole);
  if (fraction > 0.5) return units + 1;
  if (fraction < 0.5) return units;
  return error < 0.0 ? units : units + 1;  // at the half: below it, above it, or exactly on it (away)
}

// The hour and minute FormatHourMinute shows: the whole hours, and the rest rounded to the nearest
// minute (halves to even), carried into the hour at 60.
struct HourMinute {
  long Hour;
  long Minute;
};

HourMinute ShownHourMinute(double hours) {
  long h = Trunc(hours);
  long m = Nearest((hours - static_cast<double>(h)) * 60.0);
  if (m == 60) {
    m = 0;
    h += 1;
  }
  return {h, m};
}

}  // namespace

int ShownMinute(double hours) {
  if (IsNoValue(hours)) return -1;
  const HourMinute shown = ShownHourMinute(hours);
  return static_cast<int>(shown.Hour * 60 + shown.Minute);
}

std::string FormatHourMinute(double hours) {
  if (IsNoValue(hours)) return "**:**";
  const auto [h, m] = ShownHourMinute(hours);
  if (h > 99) {
    char text[32];
    std::snprintf(text, sizeof text, "%2ld:%.2ld", h, m);
    return text;
  }
  std::string text;
  AppendTwoDigits(h, true, text);
  text += ':';
  AppendTwoDigits(m, false, text);
  return text;
}

std::string FormatHourMinuteTenth(double hours) {
  if (IsNoValue(hours)) return "**:**.*";
  long h = Trunc(hours);
  const long tenths = Nearest((hours - static_cast<double>(h)) * 600.0);
  double minutes = static_cast<double>(tenths) / 10.0;
  if (minutes > 59.9) {
    minutes = 0.0;
    h += 1;
  }
  std::string text;
  if (h > 99) {
    char hour[32];
    std::snprintf(hour, sizeof hour, "%2ld:", h);
    text = hour;
  } else {
    AppendTwoDigits(h, true, text);
    text += ':';
  }
  // The minutes always show two digits before the decimal point.
  if (minutes < 10.0) text += '0';
  text += FormatFixed(minutes, minutes < 10.0 ? 3 : 4, 1);
  return text;
}

namespace {

struct HourMinuteSecond {
  long Hour, Minute, Second;
};

// The hour, minute and second FormatHourMinuteSecond shows.
HourMinuteSecond ShownHourMinuteSecond(double hours) {
  const long h = Trunc(hours);
  const double minutesExact = (hours - static_cast<double>(h)) * 60.0;
  const long m = Trunc(minutesExact);
  const double secondsFraction = minutesExact - static_cast<double>(m);
  long s = Nearest(secondsFraction * 60.0);
  // The seconds are clamped, not carried: the minute and the hour stay as they are.
  if (s == 60) s = 59;
  return {h, m, s};
}

}  // namespace

long ShownSecond(double hours) {
  if (IsNoValue(hours)) return -1;
  const HourMinuteSecond shown = ShownHourMinuteSecond(hours);
  return shown.Hour * 3600 + shown.Minute * 60 + shown.Second;
}

std::string FormatHourMinuteSecond(double hours) {
  if (IsNoValue(hours)) return "**:**:**";
  const auto [h, m, s] = ShownHourMinuteSecond(hours);
  if (h > 99) {
    char text[40];
    std::snprintf(text, sizeof text, "%2ld:%.2ld:%.2ld", h, m, s);
    return text;
  }
  std::string text;
  AppendTwoDigits(h, true, text);
  text += ':';
  AppendTwoDigits(m, false, text);
  text += ':';
  AppendTwoDigits(s, false, text);
  return text;
}

std::string FormatFixed(double value, int width, int decimals) {
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) scale *= 10.0;
  const double magnitude = std::fabs(value);
  // The values of the results (times, angles, ages) take the short way: whole units counted exactly,
  // then written digit by digit; anything else goes through printf.
  if (decimals <= 3 && magnitude < 1.0e9) {
    long long units = ScaledNearest(magnitude, scale);
    char digits[48];
    int at = sizeof digits;
    for (int i = 0; i < decimals; ++i) {
      digits[--at] = static_cast<char>('0' + units % 10);
      units /= 10;
    }
    if (decimals > 0) digits[--at] = '.';
    long long whole = units;
    do {
      digits[--at] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole > 0);
    // printf writes the sign of a negative value, also one that rounds to zero.
    if (std::signbit(value)) digits[--at] = '-';
    const int length = static_cast<int>(sizeof digits) - at;
    std::string text;
    if (width > length) text.assign(static_cast<std::size_t>(width - length), ' ');
    text.append(digits + at, static_cast<std::size_t>(length));
    return text;
  }
  char text[400];
  if (IsHalfway(value, 2.0 * scale)) {
    // |value| * 10^decimals is a whole number and a half: round its magnitude up.
    const long long units = (static_cast<long long>(std::fabs(value * 2.0 * scale)) + 1) / 2;
    const long long unitsPerOne = static_cast<long long>(scale);
    std::string digits = value < 0.0 ? "-" : "";
    digits += std::to_string(units / unitsPerOne);
    if (decimals > 0) {
      const std::string fraction = std::to_string(units % unitsPerOne);
      digits += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    std::snprintf(text, sizeof text, "%*s", width, digits.c_str());
  } else {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  }
  return text;
}

const char* WeekdayLabelOf(int dayOfWeek) {
  static constexpr const char* kLabels[] = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};
  return kLabels[(dayOfWeek - 1) % 7];
}

void AssignDateLabelText(int year, int month, int day, int dayOfWeek, std::string& text) {
  char label[64];
  std::snprintf(label, sizeof label, " %4d/%.2d/%.2d %s", year, month, day, WeekdayLabelOf(dayOfWeek));
  text.assign(label);
}

}  // namespace nuvelo
