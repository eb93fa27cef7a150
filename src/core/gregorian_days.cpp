/*
 * Turns calendar dates into day and minute numbers by integer arithmetic, with floored division so
 * that month 0 and negative years work too.
 */
#include "core/gregorian_days.h"

namespace quorim {

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

long long DaysFromCivil(long long y, long long m, long long d) {
  y += FloorDiv(m - 1, 12);
  m -= 12 * FloorDiv(m - 1, 12);
  y -= m <= 2;  // March is the first month of the count
  const long long era = FloorDiv(y, 400);
  const long long yoe = y - era * 400;
  // Months count from March: 1 March gives 0, 1 April (153 + 2) / 5 = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

long long MinuteOf(const DateTimeParts& now) {
  return DaysFromCivil(now.year, now.month, now.day) * 1440 + now.hour * 60 + now.minute;
}

}  // namespace quorim
