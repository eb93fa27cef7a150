/*
 * Reads date and time from fixed positions in the text and lets mktime apply the computer's time
 * zone. LocalMoment leaves the checking of the time to SecondOfDay and then splits its result
 * again.
 */
#include "lights/local_moment.h"

#include <ctime>

namespace quorim {
namespace {

bool Digits(const std::string& text, std::size_t at, int& value) {
  // Checked before any character is read, so callers may pass a position past the end of a short
  // text.
  if (at + 2 > text.size()) return false;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = (a - '0') * 10 + (b - '0');
  return true;
}

}  // namespace

int SecondOfDay(const std::string& time) {
  int h = 0, m = 0, s = 0;
  if (!Digits(time, 0, h) || time.size() < 5 || time[2] != ':' || !Digits(time, 3, m)) return -1;
  if (time.size() >= 8 && (time[5] != ':' || !Digits(time, 6, s))) return -1;
  if (h > 23 || m > 59 || s > 59) return -1;
  // "13:05:30" gives 46800 + 300 + 30 = 47130; without seconds it is 47100.
  return h * 3600 + m * 60 + s;
}

bool LocalMoment(const std::string& monthFirst, const std::string& time, long long& unixSeconds) {
  int month = 0, day = 0, century = 0, year = 0;
  const int second = SecondOfDay(time);
  if (second < 0 || monthFirst.size() != 10 || !Digits(monthFirst, 0, month) || !Digits(monthFirst, 3, day) ||
      !Digits(monthFirst, 6, century) || !Digits(monthFirst, 8, year) || month < 1 || month > 12 || day < 1 ||
      day > 31)
    return false;
  std::tm tm{};
  // tm_year counts from 1900: "20" and "24" give 2024 - 1900 = 124.
  tm.tm_year = century * 100 + year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = second / 3600;
  tm.tm_min = second / 60 % 60;
  tm.tm_sec = second % 60;
  tm.tm_isdst = -1;  // the zone's rule for that date decides
  const std::time_t t = std::mktime(&tm);
  // mktime returns -1 on failure, so the last second before 1970 is refused along with it.
  if (t == static_cast<std::time_t>(-1)) return false;
  unixSeconds = static_cast<long long>(t);
  return true;
}

}  // namespace quorim
