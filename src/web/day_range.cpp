/*
 * Converts dates between ISO and month-first form and decides which days the page may show.
 * MonthFirstOfIso checks shape, digits and calendar, while IsoOfMonthFirst checks only the length.
 */
#include "web/day_range.h"

#include <algorithm>
#include <cctype>

#include "core/calendar.h"

namespace quorim {

std::string MonthFirstOfIso(const std::string& iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return {};
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!std::isdigit(static_cast<unsigned char>(iso[i]))) return {};
  const std::string monthFirst = iso.substr(5, 2) + "-" + iso.substr(8, 2) + "-" + iso.substr(0, 4);
  return IsRealMonthFirstDate(monthFirst) ? monthFirst : std::string();
}

std::string IsoOfMonthFirst(const std::string& monthFirst) {
  if (monthFirst.size() != 10) return {};
  return monthFirst.substr(6, 4) + "-" + monthFirst.substr(0, 2) + "-" + monthFirst.substr(3, 2);
}

bool DayInRange(const std::string& today, const std::string& day) {
  const DayOfYearResult clock = DayOfYear(today);
  const DayOfYearResult shown = DayOfYear(day);
  const int nw = WeekOfYear(shown.day, shown.year);
  const int later = DaysBetween(today, day);
  // The day difference only picks the limit; the distance itself is counted in weeks, with the
  // years passed along so that it can cross a year's end.
  if (later >= 0) return WeeksAheadOfClock(nw, shown.year, clock.week, clock.year) <= kPageWeeksAhead;
  return WeeksBackOfClock(nw, shown.year, clock.week, clock.year) <= kPageWeeksBack;
}

}  // namespace quorim
