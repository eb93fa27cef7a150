/*
 * Supplies the date and time, either straight from the machine's local clock or shifted by a fixed
 * number of seconds. Shifts are made by turning the date parts into a count of seconds, adding,
 * and turning the sum back, so carries over days, months and years come out by themselves. The
 * count takes the parts as they stand and applies no time zone, so it equals Unix time only where
 * local time is UTC.
 */
#include "core/computer_clock.h"

#include <ctime>
#include <string>

#include "core/gregorian_days.h"

namespace quorim {
namespace {

// Howard Hinnant's civil_from_days, the inverse of DaysFromCivil.
void CivilFromDays(long long z, int& year, int& month, int& day) {
  // Moves day 0 to 1 March of year 0, which puts the leap day at the end of each counted year.
  z += 719468;
  const long long era = FloorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March = 0. Day 59 (1 March 1970) reaches this line with doy 0 and yoe 370 in
  // era 4, and so gives month 3, day 1 and year 1600 + 370.
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the counted year, so they belong to the next calendar year.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool GregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int GregorianMonthLength(int y, int m) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && GregorianLeap(y) ? 29 : kLength[m - 1];
}

DateTimeParts LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTimeParts p;
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  p.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
  return p;
}

}  // namespace

long long SecondsSinceEpoch(const DateTimeParts& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL +
         t.second;
}

DateTimeParts FromSecondsSinceEpoch(long long seconds) {
  // Rounding down keeps the rest in 0..86399 before 1970 too: -1 second is day -1 with rest 86399,
  // or 23:59:59 on 31 December 1969.
  long long days = FloorDiv(seconds, 86400);
  long long rest = seconds - days * 86400;
  DateTimeParts p;
  CivilFromDays(days, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

// `out` is written only once every check has passed; on false it keeps its old value.
bool ParseDateTime(const std::string& text, DateTimeParts& out) {
  static constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
  if (text.size() != sizeof kPattern - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the pattern stands for one digit; other characters must match exactly.
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  auto number = [&](std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTimeParts p;
  p.year = number(0, 4);
  p.month = number(5, 2);
  p.day = number(8, 2);
  p.hour = number(11, 2);
  p.minute = number(14, 2);
  p.second = number(17, 2);
  if (p.year < 1 || p.month < 1 || p.month > 12) return false;
  // The month has been checked by now, which GregorianMonthLength needs for its table index.
  if (p.day < 1 || p.day > GregorianMonthLength(p.year, p.month)) return false;
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
  out = p;
  return true;
}

// The offset is fixed here once; Now adds it to each later reading, so the shifted clock advances
// with the local one.
SystemClock::SystemClock(const DateTimeParts& startAt)
    : offsetSeconds_(SecondsSinceEpoch(startAt) - SecondsSinceEpoch(LocalNow())) {}

DateTimeParts SystemClock::Now() const {
  DateTimeParts local = LocalNow();
  if (offsetSeconds_ == 0) return local;
  return FromSecondsSinceEpoch(SecondsSinceEpoch(local) + offsetSeconds_);
}

void ManualClock::AddSeconds(long long seconds) {
  now_ = FromSecondsSinceEpoch(SecondsSinceEpoch(now_) + seconds);
}

}  // namespace quorim
