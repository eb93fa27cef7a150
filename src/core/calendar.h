#pragma once
// The terminal's own date arithmetic on date texts (month-first MM-DD-YYYY and
// day-first DD-MM-YYYY). Every year divisible by 4 is a leap year here: the week
// file names depend on that rule.
#include <string>

#include "core/types.h"

namespace quorim {

struct DayOfYearResult {
  int16 day = 0;   // 1..366
  int16 year = 0;  // four digits
  int16 week = 0;  // 1..54
};

DayOfYearResult DayOfYear(const std::string& monthFirst);
int16 WeekOfYear(int day, int year);
std::string DateFromDayOfYear(int day, int year);
// The month-first date `step` days from a month-first date (negative: before).
std::string DayAfter(const std::string& monthFirst, int step);
// Exact number of days from a to b (positive when b is later).
int DaysBetween(const std::string& a, const std::string& b);
// 1 = Sunday .. 7 = Saturday, from a day-first text.
int WeekdayOfDayFirst(const std::string& dayFirst);
// 1 = Sunday .. 7 = Saturday, from a month-first text.
int WeekdayOfMonthFirst(const std::string& monthFirst);
// 1 = Sunday .. 7 = Saturday of a day of the year (1 .. DaysInYear), as
// WeekdayOfMonthFirst gives it for that date.
int WeekdayOfDayOfYear(int day, int year);
// mm-dd-yyyy of a month of the year and a day of that month (by the
// terminal's leap rule): the only dates that may name a week file.
bool IsRealMonthFirstDate(const std::string& date);
// Swaps characters 1-2 with 4-5: month-first <-> day-first.
std::string SwapDayMonth(const std::string& date);
std::string LongDateText(const std::string& dayFirst);
int DaysInYear(int year);
// 28..31 by the terminal's leap rule; 0 for a month outside 1..12.
int DaysInMonth(int month, int year);
bool IsLeapYear(int year);
// Day name without trailing blank ("Zondag".."Zaterdag"), empty outside 1..7.
std::string DayName(int weekday);
std::string TrimRight(const std::string& text);
// Elapsed ticks of the wrapping 0..65535 tick counter.
int32 TickDifference(int32 start, int32 now);
// Moves day-of-year d (possibly < 1 or past the year's end) into range,
// changing year accordingly.
void NormalizeDayOfYear(int& day, int& year);
// Weeks from the clock's week cw of year cy to week nw of year `year`, as the
// board counts them before a day or week move: ahead (0 for an earlier year)
// and back (0 for a later year). A move further than WeeksAhead or WeeksBack
// is refused.
int WeeksAheadOfClock(int nw, int year, int cw, int cy);
int WeeksBackOfClock(int nw, int year, int cw, int cy);

// Season rule for the board's first row; result 0, 1 or 2.
int AlignBoardSlot(int16& slot, const std::string& monthFirst, int seasonBeginDay, int seasonEndDay);

}  // namespace quorim
