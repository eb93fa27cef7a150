#pragma once
// Member records keep day-first dates that may be blank, NUL-filled or damaged;
// the calendar routines and the day board want month-first ones.
#include <string>

namespace quorim {

// Month-first form of a stored day-first date (trailing blanks dropped);
// false when the text is not a real dd-mm-yyyy date.
bool MemberDateMonthFirst(const std::string& dayFirst, std::string& monthFirst);
// Day of the year moved by `by` days, carried into the next year past its end.
std::string DateAfterDays(int dayOfYear, int year, int by);

}  // namespace quorim
