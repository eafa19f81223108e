#include "form/date_step.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace nuvelo {

namespace {

// Printf's "%.<digits>d": at least `digits` digits, leading zeros added.
std::string Digits(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%.*d", digits, value);
  return text;
}

}  // namespace

SpinnerRange DateSpinnerRange(DateSpinner spinner, int daysInMonth) {
  switch (spinner) {
    case DateSpinner::Year: return {kFirstYear - 1, kLastYear + 1};
    case DateSpinner::Month: return {0, 13};
    case DateSpinner::Day: break;
  }
  return {0, daysInMonth + 1};
}

DateStep LimitDayToMonth(const CalendarDate& date) {
  const int days = DaysInMonth(date.Year, date.Month);
  CalendarDate limited = date;
  if (limited.Day > days) limited.Day = days;
  return {limited, days};
}

std::optional<CalendarMonth> StepMonth(const CalendarMonth& month, int months) {
  const int index = month.Year * 12 + (month.Month - 1) + months;
  const CalendarMonth stepped{index / 12, index % 12 + 1};
  if (stepped.Year < kFirstYear || stepped.Year > kLastYear) return std::nullopt;
  return stepped;
}

DateStep StepDate(const CalendarDate& moved, DateSpinner spinner, StepDirection direction) {
  const bool up = direction == StepDirection::Up;
  CalendarDate date = moved;
  switch (spinner) {
    case DateSpinner::Year:
      if (up && date.Year > kLastYear) date.Year = kFirstYear;
      if (!up && date.Year < kFirstYear) date.Year = kLastYear;
      return LimitDayToMonth(date);
    case DateSpinner::Month:
      if (up && date.Month == 13) date.Month = 1;
      if (!up && date.Month == 0) date.Month = 12;
      return LimitDayToMonth(date);
    case DateSpinner::Day: break;
  }
  // A day click wraps within the month the fields show.
  const int days = DaysInMonth(date.Year, date.Month);
  if (up && date.Day > days) date.Day = 1;
  if (!up && date.Day == 0) date.Day = days;
  return {date, days};
}

DateStep ChosenDate(const CalendarDate& date) {
  const std::string shown =
      std::to_string(date.Year) + "/" + std::to_string(date.Month) + "/" + std::to_string(date.Day);
  if (date.Year < kFirstYear || date.Year > kLastYear) {
    throw InputError("日付 " + shown + " は選べません。年は 2000 から 2100 の範囲で指定してください。");
  }
  if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > DaysInMonth(date.Year, date.Month)) {
    throw InputError("日付 " + shown + " はありません。");
  }
  return {date, DaysInMonth(date.Year, date.Month)};
}

DateStep ChosenDate(std::string_view text) {
  // Full-width digits, separators and blanks are read like their ASCII forms.
  std::string ascii;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
      const auto last = static_cast<unsigned char>(text[i + 2]);
      if (last >= 0x90 && last <= 0x99)
        ascii += static_cast<char>('0' + (last - 0x90));  // ０-９
      else if (last == 0x8F)
        ascii += '/';  // ／
      else if (last == 0x8D)
        ascii += '-';  // －
      else
        ascii += '?';
      i += 3;
    } else if (text.substr(i).starts_with("\xE3\x80\x80")) {  // ideographic space
      ascii += ' ';
      i += 3;
    } else {
      ascii += text[i++];
    }
  }
  const std::string trimmed(Trim(ascii));
  const std::string quoted = "「" + ShortenedText(text) + "」";
  std::vector<int> parts;
  if (trimmed.size() == 8 && trimmed.find_first_not_of("0123456789") == std::string::npos) {
    parts = {std::stoi(trimmed.substr(0, 4)), std::stoi(trimmed.substr(4, 2)), std::stoi(trimmed.substr(6, 2))};
  } else {
    std::string number;
    char separator = 0;
    for (const char c : trimmed + '\0') {
      if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
        number += c;
        continue;
      }
      if (number.empty() || number.size() > 4)
        throw InputError("日付" + quoted + "は 2040/05/01 か 2040-05-01 の形で入力してください。");
      parts.push_back(std::stoi(number));
      number.clear();
      if (c == '\0') break;
      if ((c != '/' && c != '-') || (separator != 0 && c != separator)) {
        throw InputError("日付" + quoted + "は 2040/05/01 か 2040-05-01 の形で入力してください。");
      }
      separator = c;
    }
  }
  if (parts.size() != 3) throw InputError("日付" + quoted + "は 2040/05/01 か 2040-05-01 の形で入力してください。");
  return ChosenDate(CalendarDate{parts[0], parts[1], parts[2]});
}

DateTexts DateFieldTexts(const CalendarDate& date) {
  return {Digits(date.Year, 4), Digits(date.Month, 2), Digits(date.Day, 2)};
}

}  // namespace nuvelo
