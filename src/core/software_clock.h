#pragma once
// The terminal's software clock: started once (from the server in client mode,
// from the computer's clock in local mode) and then advanced minute by minute.
#include <string>

namespace quorim {

struct CoreTerminal;

struct ClockState {
  std::string ClockDate;  // month-first
  std::string ClockTime;  // hh:mm:ss
  bool ClockStarted = false;
};

void AdvanceClock(CoreTerminal& t);
const std::string& GetClockDate(const CoreTerminal& t);
const std::string& GetClockTime(const CoreTerminal& t);
// Hour and minute of ClockTime (0 when not started).
int ClockHour(const CoreTerminal& t);
int ClockMinute(const CoreTerminal& t);
// Today as day-first text, and hh:mm of the clock: what log lines carry.
std::string ClockDateDayFirst(const CoreTerminal& t);
std::string ClockHourMinute(const CoreTerminal& t);

}  // namespace quorim
