/*
 * Turns fixed-position date texts into day-of-year, week and weekday numbers, and turns day
 * numbers back into texts. Parsing goes through FieldNumber, the sums are done on a day number
 * plus a year, and DateFromDayOfYear formats the result after bringing the day into range. Two
 * calendars meet here: day counts follow the rule that every fourth year is a leap year, while
 * weekdays come from the Gregorian serial in WeekdayOf. The two agree from 1901 through 2099.
 * Nothing is kept between calls, and only IsRealMonthFirstDate checks that a text is a real date.
 */
#include "core/calendar.h"

#include <cstdio>
#include <string_view>

#include "core/gregorian_days.h"

namespace quorim {
namespace {

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char* const kDayNames[7] = {"Zondag",    "Maandag", "Dinsdag", "Woensdag",
                                  "Donderdag", "Vrijdag", "Zaterdag"};
const char* const kMonthNames[12] = {"Januari", "Februari", "Maart",     "April",   "Mei",      "Juni",
                                     "Juli",    "Augustus", "September", "Oktober", "November", "December"};

// Characters from position `from` (1-based), as many as there are.
std::string_view MidView(const std::string& text, std::size_t from, std::size_t count) {
  // A position outside the text gives an empty view, so substr can never throw. The view points
  // into `text` and must not outlive it.
  if (from < 1 || from > text.size()) return {};
  return std::string_view(text).substr(from - 1, count);
}

// Leading digits of a field; 0 when it starts with anything else.
int FieldNumber(const std::string& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (char c : MidView(text, from, count)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The month must be 1..12, as it indexes the table unchecked; DaysInMonth and DaysBeforeMonth see
// to that.
int MonthLength(int month, int year) {
  if (month == 2 && IsLeapYear(year)) return 29;
  return kMonthLength[month - 1];
}

// Days before the given month; months past December count the whole year so
// that malformed texts never index past the table.
int DaysBeforeMonth(int month, int year) {
  int total = 0;
  for (int m = 1; m < month && m <= 12; ++m) total += MonthLength(m, year);
  return total;
}

// Weekday 1 = Sunday .. 7 = Saturday of day/month/year by the real calendar.
int WeekdayOf(int day, int month, int year) {
  // Serial 0 is 1 January 1970, a Thursday (weekday 5).
  long long serial = DaysFromCivil(year, month, day);
  long long w = (serial + 4) % 7;  // 0 = Sunday
  // The remainder of a negative number is negative in C++, so dates before 1970 need the shift:
  // serial -5 gives -1, then 6, which is Saturday.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

// Days before 1 January of a year, by the terminal's own leap rule.
long long DaysBeforeYear(long long year) { return 365 * year + FloorDiv(year + 3, 4); }

std::string TwoDigits(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0; }

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int DaysInMonth(int month, int year) { return month >= 1 && month <= 12 ? MonthLength(month, year) : 0; }

// Reads the fields at characters 1, 4 and 7 without checking the separators or ranges.
// "03-01-2024" gives 31 + 29 + 1 = day 61, in week 9.
DayOfYearResult DayOfYear(const std::string& monthFirst) {
  int month = FieldNumber(monthFirst, 1, 2);
  int day = FieldNumber(monthFirst, 4, 2);
  int year = FieldNumber(monthFirst, 7, 4);
  DayOfYearResult r;
  r.day = static_cast<int16>(DaysBeforeMonth(month, year) + day);
  r.year = static_cast<int16>(year);
  r.week = WeekOfYear(r.day, year);
  return r;
}

int16 WeekOfYear(int day, int year) {
  int first = WeekdayOf(1, 1, year);
  // Days from the Monday on or before 1 January: 0 for a Monday, 6 for a Sunday. Week 1 therefore
  // holds 1 January however short it is. In 2023, which starts on a Sunday, day 1 is (0 + 6) / 7 +
  // 1 = 1 and day 2 is already week 2.
  int offset = first == 1 ? 6 : first - 2;
  return static_cast<int16>((static_cast<long long>(day) - 1 + offset) / 7 + 1);
}

void NormalizeDayOfYear(int& day, int& year) {
  // Every four consecutive years hold 1461 days under the terminal's rule.
  long long cycles = FloorDiv(static_cast<long long>(day) - 1, 1461);
  // After whole cycles are taken out the day lies in 1..1461, so the loop below runs at most three
  // times. Day 0 of 2024 becomes day 1461 of 2020 and ends as day 365 of 2023.
  year = static_cast<int>(year + cycles * 4);
  day = static_cast<int>(day - cycles * 1461);
  while (day > DaysInYear(year)) {
    day -= DaysInYear(year);
    ++year;
  }
}

int WeeksAheadOfClock(int nw, int year, int cw, int cy) {
  if (year == cy) return nw - cw < 0 ? 0 : nw - cw;
  // A later year counts on over 52 weeks: week 2 seen from week 51 of the year before is 2 + 52 -
  // 51 = 3 ahead.
  return year > cy ? nw + 52 - cw : 0;
}

int WeeksBackOfClock(int nw, int year, int cw, int cy) {
  if (year == cy) return cw - nw < 0 ? 0 : cw - nw;
  return year < cy ? cw + 52 - nw : 0;
}

std::string DateFromDayOfYear(int day, int year) {
  // Works on the by-value copies, so callers may pass a day below 1 or past the end of the year.
  NormalizeDayOfYear(day, year);
  int month = 1;
  while (month < 12 && DaysBeforeMonth(month + 1, year) < day) ++month;
  // The strict comparison above keeps the last day of a month in that month: day 31 stays 01-31,
  // and day 60 of 2023 becomes 03-01.
  int dayOfMonth = day - DaysBeforeMonth(month, year);
  return TwoDigits(month) + "-" + TwoDigits(dayOfMonth) + "-" + std::to_string(year);
}

std::string DayAfter(const std::string& monthFirst, int step) {
  const DayOfYearResult d = DayOfYear(monthFirst);
  // The sum may leave the year; 12-31-2023 plus 1 is day 366 of 2023, which DateFromDayOfYear
  // turns into 01-01-2024.
  return DateFromDayOfYear(d.day + step, d.year);
}

int DaysBetween(const std::string& a, const std::string& b) {
  DayOfYearResult da = DayOfYear(a);
  DayOfYearResult db = DayOfYear(b);
  long long serialA = DaysBeforeYear(da.year) + da.day;
  long long serialB = DaysBeforeYear(db.year) + db.day;
  return static_cast<int>(serialB - serialA);
}

int WeekdayOfDayFirst(const std::string& dayFirst) {
  return WeekdayOf(FieldNumber(dayFirst, 1, 2), FieldNumber(dayFirst, 4, 2), FieldNumber(dayFirst, 7, 4));
}

int WeekdayOfMonthFirst(const std::string& monthFirst) {
  return WeekdayOf(FieldNumber(monthFirst, 4, 2), FieldNumber(monthFirst, 1, 2),
                   FieldNumber(monthFirst, 7, 4));
}

int WeekdayOfDayOfYear(int day, int year) {
  // The day must be at least 1, or the remainder could turn negative. In 2024, which starts on a
  // Monday, day 60 gives (1 + 59) % 7 + 1 = 5, a Thursday.
  return static_cast<int>((WeekdayOf(1, 1, year) - 1 + static_cast<long long>(day) - 1) % 7) + 1;
}

std::string SwapDayMonth(const std::string& date) {
  // The year is taken from the end of the text, not from position 7; a text of four characters or
  // fewer is used whole.
  const std::string_view lastFour = date.size() > 4 ? std::string_view(date).substr(date.size() - 4) : date;
  std::string swapped;
  swapped.reserve(10);
  swapped.append(MidView(date, 4, 2)).append("-").append(MidView(date, 1, 2)).append("-").append(lastFour);
  return swapped;
}

std::string DayName(int weekday) {
  if (weekday < 1 || weekday > 7) return {};
  return kDayNames[weekday - 1];
}

// Day and year are copied as text, so leading zeros stay: "01-03-2024" gives "Vrijdag 01 Maart
// 2024".
std::string LongDateText(const std::string& dayFirst) {
  std::string dayName = DayName(WeekdayOfDayFirst(dayFirst));
  int month = FieldNumber(dayFirst, 4, 2);
  const std::string_view monthName = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "????????";
  std::string text;
  text.reserve(32);
  text.append(dayName.empty() ? "????????" : dayName).append(" ").append(MidView(dayFirst, 1, 2));
  text.append(" ").append(monthName).append(" ").append(MidView(dayFirst, 7, 4));
  return text;
}

std::string TrimRight(const std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int32 TickDifference(int32 start, int32 now) {
  long long d = now > start ? static_cast<long long>(now) - start : 65535LL - start + now;
  return static_cast<int32>(d);
}

int AlignBoardSlot(int16& slot, const std::string& monthFirst, int seasonBeginDay, int seasonEndDay) {
  int day = DayOfYear(monthFirst).day;
  // The begin day belongs to the season and the end day does not; outside it the slot is left
  // alone.
  if (day < seasonBeginDay || day >= seasonEndDay) return 0;
  int weekday = WeekdayOfMonthFirst(monthFirst);
  // Sunday to Thursday need an odd slot and move an even one up (4 becomes 5). Friday and Saturday
  // need an even slot and move an odd one down (5 becomes 4), returning 2 and 1.
  if (weekday <= 5) {
    if (slot % 2 == 0) ++slot;
    return 0;
  }
  if (slot % 2 != 0) slot = static_cast<int16>(slot - 1 < 0 ? 0 : slot - 1);
  return weekday == 6 ? 2 : 1;
}

bool IsRealMonthFirstDate(const std::string& date) {
  // The length is tested first, so the fixed indexes here and in the loop stay inside the text.
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  int fields[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 3, 6}, widths[3] = {2, 2, 4};
  for (int f = 0; f < 3; ++f) {
    for (std::size_t i = starts[f]; i < starts[f] + widths[f]; ++i) {
      if (date[i] < '0' || date[i] > '9') return false;
      fields[f] = fields[f] * 10 + (date[i] - '0');
    }
  }
  return fields[0] >= 1 && fields[0] <= 12 && fields[1] >= 1 &&
         fields[1] <= DaysInMonth(fields[0], fields[2]);
}

}  // namespace quorim
