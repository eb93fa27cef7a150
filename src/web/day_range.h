#pragma once
// The days the page may show: those the board itself can be moved to from
// today by a member who is not logged in (one week back, four ahead, counted
// in weeks as the board counts them).
#include <string>

namespace quorim {

inline constexpr int kPageWeeksBack = 1;
inline constexpr int kPageWeeksAhead = 4;

// "YYYY-MM-DD" of a real date as month-first "MM-DD-YYYY"; empty otherwise.
std::string MonthFirstOfIso(const std::string& iso);
std::string IsoOfMonthFirst(const std::string& monthFirst);
// Whether the board can show the day (month-first) when today is `today`.
bool DayInRange(const std::string& today, const std::string& day);

}  // namespace quorim
