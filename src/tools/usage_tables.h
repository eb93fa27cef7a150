#pragma once
// The figures of the usage report as tables of texts: the page and the CSV
// both print these, so they cannot disagree.
#include <string>
#include <vector>

#include "tools/usage_counts.h"

namespace quorim {

struct UsageTable {
  std::string id;                   // the CSV block's name, e.g. "courts"
  std::string title;                // the page's heading
  std::vector<std::string> charts;  // base names of the charts shown with it
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // UTF-8
};

// Members listed by bookings.
inline constexpr std::size_t kBusiestMembers = 10;

// Every table; a period without week files gives the summary only.
std::vector<UsageTable> UsageTables(const UsageFigures& f);

// dd-mm-yyyy of a day.
std::string DayFirstText(YearDay d);
// Court hours of half hours: "12" or "12.5".
std::string HoursText(long long halfHours);
// part / whole in tenths of a percent, rounded half up; 0 when whole is 0.
long long PercentTenths(long long part, long long whole);
// The same as text with one decimal, "12.5".
std::string PercentText(long long part, long long whole);
// Weekdays, Monday first.
const char* WeekdayName(int mondayFirst);

}  // namespace quorim
