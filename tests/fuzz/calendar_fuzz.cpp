// The calendar on date texts. Input: lines, each a date text; a line "#d y"
// asks for day d of year y instead. Properties: nothing breaks on any text; a
// well-formed month-first date re-formats to itself, swaps back to itself,
// and agrees with its neighbours (the next day is one day later, one weekday
// further, in the same week unless it is a Monday); day counts between dates
// are antisymmetric and add up, and match the weekdays where the terminal's
// leap rule is the real one; a day of the year past either end of the year
// lands in the right year.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "fuzz/fuzz_support.h"

namespace quorim::fuzz {
namespace {

bool Digits(const std::string& t, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

int Number(const std::string& t, std::size_t from, std::size_t count) {
  return std::atoi(t.substr(from, count).c_str());
}

// MM-DD-YYYY of a real day, years 1000 to 9999 (shorter years are formatted
// without leading zeros, as the terminal does).
bool WellFormed(const std::string& t) {
  if (t.size() != 10 || t[2] != '-' || t[5] != '-') return false;
  if (!Digits(t, 0, 2) || !Digits(t, 3, 2) || !Digits(t, 6, 4)) return false;
  int month = Number(t, 0, 2), day = Number(t, 3, 2), year = Number(t, 6, 4);
  return year >= 1000 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(month, year);
}

// Years whose February the terminal's rule (every fourth year) and the real
// calendar agree on; weekdays come from the real calendar.
bool SameLeapRule(int year) { return !(year % 100 == 0 && year % 400 != 0); }

int Mod7(long long v) { return static_cast<int>(((v % 7) + 7) % 7); }

void CheckAnyText(const std::string& t) {
  DayOfYear(t);
  WeekdayOfDayFirst(t);
  WeekdayOfMonthFirst(t);
  LongDateText(t);
  SwapDayMonth(t);
  std::string trimmed = TrimRight(t);
  FUZZ_REQUIRE(t.compare(0, trimmed.size(), trimmed) == 0);
  FUZZ_REQUIRE(trimmed.empty() || trimmed.back() != ' ');
  FUZZ_REQUIRE(t.find_first_not_of(' ', trimmed.size()) == std::string::npos);
}

void CheckDate(const std::string& t) {
  DayOfYearResult r = DayOfYear(t);
  FUZZ_REQUIRE(r.day >= 1 && r.day <= DaysInYear(r.year));
  FUZZ_REQUIRE(r.year == Number(t, 6, 4));
  FUZZ_REQUIRE(r.week >= 1 && r.week <= 54 && WeekOfYear(r.day, r.year) == r.week);
  FUZZ_REQUIRE(DateFromDayOfYear(r.day, r.year) == t);

  const std::string dayFirst = SwapDayMonth(t);
  FUZZ_REQUIRE(SwapDayMonth(dayFirst) == t);
  const int weekday = WeekdayOfMonthFirst(t);
  FUZZ_REQUIRE(weekday >= 1 && weekday <= 7 && WeekdayOfDayFirst(dayFirst) == weekday);
  const std::string longText = LongDateText(dayFirst);
  const std::string start = DayName(weekday) + " " + dayFirst.substr(0, 2) + " ";
  FUZZ_REQUIRE(longText.compare(0, start.size(), start) == 0);
  FUZZ_REQUIRE(longText.size() > 5 && longText.compare(longText.size() - 5, 5, " " + t.substr(6)) == 0);
  FUZZ_REQUIRE(longText.find('?') == std::string::npos);

  const std::string next = DateFromDayOfYear(r.day + 1, r.year);
  FUZZ_REQUIRE(WellFormed(next) || Number(t, 6, 4) == 9999);
  if (!WellFormed(next)) return;
  FUZZ_REQUIRE(DaysBetween(t, next) == 1 && DaysBetween(next, t) == -1 && DaysBetween(t, t) == 0);
  DayOfYearResult n = DayOfYear(next);
  const bool newYear = r.day == DaysInYear(r.year);
  FUZZ_REQUIRE(newYear ? n.day == 1 && n.year == r.year + 1 : n.day == r.day + 1 && n.year == r.year);
  const int nextWeekday = WeekdayOfMonthFirst(next);
  if (newYear) FUZZ_REQUIRE(n.week == 1);
  if (!SameLeapRule(r.year)) return;
  FUZZ_REQUIRE(nextWeekday == weekday % 7 + 1);
  if (!newYear) FUZZ_REQUIRE(n.week == r.week + (nextWeekday == 2 ? 1 : 0));
}

void CheckPair(const std::string& a, const std::string& b) {
  const int d = DaysBetween(a, b);
  FUZZ_REQUIRE(DaysBetween(b, a) == -d);
  auto inRealLeapRule = [](const std::string& t) {
    int year = Number(t, 6, 4);
    return year >= 1901 && year <= 2099;
  };
  if (inRealLeapRule(a) && inRealLeapRule(b)) {
    FUZZ_REQUIRE(Mod7(WeekdayOfMonthFirst(a) - 1 + static_cast<long long>(d)) ==
                 WeekdayOfMonthFirst(b) - 1);
  }
}

// "#d y": day d of year y, also outside the year.
void CheckDayOfYear(const std::string& line) {
  char* end = nullptr;
  long day = std::strtol(line.c_str() + 1, &end, 10);
  long year = std::strtol(end, nullptr, 10);
  if (day < -300000 || day > 300000 || year < 2000 || year > 8000) return;
  const std::string t = DateFromDayOfYear(static_cast<int>(day), static_cast<int>(year));
  FUZZ_REQUIRE(WellFormed(t));
  FUZZ_REQUIRE(DaysBetween(DateFromDayOfYear(1, static_cast<int>(year)), t) == day - 1);
}

}  // namespace
}  // namespace quorim::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim::fuzz;
  std::vector<std::string> dates;
  for (const std::string& line : SplitLines(AsText(data, size))) {
    if (!line.empty() && line[0] == '#') {
      CheckDayOfYear(line);
      continue;
    }
    CheckAnyText(line);
    if (WellFormed(line)) {
      CheckDate(line);
      dates.push_back(line);
    }
  }
  for (std::size_t i = 0; i < dates.size(); ++i) {
    for (std::size_t j = i; j < dates.size() && j < i + 4; ++j) {
      CheckPair(dates[i], dates[j]);
      if (j + 1 < dates.size()) {
        const int ab = quorim::DaysBetween(dates[i], dates[j]);
        const int bc = quorim::DaysBetween(dates[j], dates[j + 1]);
        FUZZ_REQUIRE(quorim::DaysBetween(dates[i], dates[j + 1]) == ab + bc);
      }
    }
  }
  return 0;
}
