/*
 * Checks stored day-first dates before they reach the calendar routines, and moves a day of the
 * year forward across year ends.
 */
#include "reservation/member_dates.h"

#include <cctype>

#include "core/calendar.h"

namespace quorim {

namespace {

// The caller checks the length first, as s is indexed without a bound.
bool Digits(const std::string& s, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

int Number(const std::string& s, std::size_t from, std::size_t count) {
  int n = 0;
  for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (s[i] - '0');
  return n;
}

// February has 29 here; the leap year test in MemberDateMonthFirst refuses 29-02-2023.
const int kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// On false, monthFirst keeps its old value.
bool MemberDateMonthFirst(const std::string& dayFirst, std::string& monthFirst) {
  const std::string d = TrimRight(dayFirst);
  if (d.size() != 10 || d[2] != '-' || d[5] != '-') return false;
  if (!Digits(d, 0, 2) || !Digits(d, 3, 2) || !Digits(d, 6, 4)) return false;
  const int day = Number(d, 0, 2), month = Number(d, 3, 2), year = Number(d, 6, 4);
  if (month < 1 || month > 12 || day < 1 || year < 1) return false;
  if (day > kMonthDays[month - 1] || (month == 2 && day == 29 && !IsLeapYear(year))) return false;
  monthFirst = SwapDayMonth(d);
  return true;
}

// Day 362 of 2023 moved by 7 is 369, and 369 - 365 gives day 4 of 2024. Only forward moves are
// carried.
std::string DateAfterDays(int dayOfYear, int year, int by) {
  int d = dayOfYear + by;
  while (d > DaysInYear(year)) {
    d -= DaysInYear(year);
    ++year;
  }
  return DateFromDayOfYear(d, year);
}

}  // namespace quorim
