#pragma once
// The terminal's software clock: started once (from the server in client mode,
// from the computer's clock in local mode) and then advanced minute by minute.
#include <string>

namespace quorim {

struct Terminal;

struct ClockState {
  std::string ClockDate;  // month-first
  std::string ClockTime;  // hh:mm:ss
  bool ClockStarted = false;
};

void AdvanceClock(Terminal& t);
const std::string& GetClockDate(const Terminal& t);
const std::string& GetClockTime(const Terminal& t);
// Hour and minute of ClockTime (0 when not started).
int ClockHour(const Terminal& t);
int ClockMinute(const Terminal& t);
// Today as day-first text, and hh:mm of the clock: what log lines carry.
std::string ClockDateDayFirst(const Terminal& t);
std::string ClockHourMinute(const Terminal& t);

}  // namespace quorim
