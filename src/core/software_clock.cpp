/*
 * Keeps date and time as text in ClockState and moves them on by one minute per call of
 * AdvanceClock. The first call only sets the clock; each later one reads hour and minute back from
 * the text, adds one and writes the result with seconds 00.
 */
#include "core/software_clock.h"

#include <cstdio>

#include "core/calendar.h"
#include "core/core_terminal.h"

namespace quorim {
namespace {

// Stops at the first character that is no digit or at the end of the text, so an empty time gives
// 0.
int LeadingDigits(const std::string& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < text.size() && i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string Format(const char* pattern, int a, int b, int c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

}  // namespace

void AdvanceClock(CoreTerminal& t) {
  ClockState& clock = t.clock;
  if (!clock.ClockStarted) {
    if (t.settings.ClientMode) {
      t.remote().FetchDateTime();
    } else {
      DateTimeParts now = t.computerClock().Now();
      clock.ClockDate = Format("%02d-%02d-%04d", now.month, now.day, now.year);
      clock.ClockTime = Format("%02d:%02d:%02d", now.hour, now.minute, now.second);
    }
    clock.ClockStarted = true;
    return;
  }
  // 23:59 gives 60 * 23 + 59 + 1 = 1440, which starts the next day at 00:00:00.
  int minutes = 60 * ClockHour(t) + ClockMinute(t) + 1;
  // A malformed time past the end of the day also turns the day.
  if (minutes >= 1440) {
    minutes = 0;
    DayOfYearResult today = DayOfYear(clock.ClockDate);
    int day = today.day + 1;
    int year = today.year;
    // 31 December 2023 is day 365; 366 exceeds that year's length and becomes day 1 of 2024.
    if (day > DaysInYear(year)) {
      day = 1;
      ++year;
    }
    clock.ClockDate = DateFromDayOfYear(day, year);
  }
  clock.ClockTime = Format("%02d:%02d:%02d", minutes / 60, minutes % 60, 0);
}

const std::string& GetClockDate(const CoreTerminal& t) { return t.clock.ClockDate; }
const std::string& GetClockTime(const CoreTerminal& t) { return t.clock.ClockTime; }

int ClockHour(const CoreTerminal& t) { return LeadingDigits(t.clock.ClockTime, 0, 2); }
int ClockMinute(const CoreTerminal& t) { return LeadingDigits(t.clock.ClockTime, 3, 2); }

std::string ClockDateDayFirst(const CoreTerminal& t) {
  if (t.clock.ClockDate.empty()) return {};
  return SwapDayMonth(t.clock.ClockDate);
}

std::string ClockHourMinute(const CoreTerminal& t) { return t.clock.ClockTime.substr(0, 5); }

}  // namespace quorim
