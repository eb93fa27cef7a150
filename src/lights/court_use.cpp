/*
 * Tests each half-hour slot of the three days against one moment, with all times in seconds from
 * today's midnight, so yesterday's are negative.
 */
#include "lights/court_use.h"

namespace quorim {

std::array<bool, 4> CourtsInUse(const DaysAround& days, int secondOfDay, int graceMinutes) {
  std::array<bool, 4> inUse{};
  const DayBoard* boards[] = {days.yesterday, days.today, days.tomorrow};
  const long long now = secondOfDay;
  for (int d = 0; d < 3; ++d) {
    if (!boards[d]) continue;
    const long long dayStart = (d - 1) * 86400LL;
    for (int s = 0; s < 48; ++s) {
      const long long start = dayStart + s * 1800LL;
      // With 5 minutes' grace, yesterday's slot 47 starts at -1800 and counts until just before
      // 2100, which is 00:35 today.
      if (now < start - kLeadMinutes * 60LL || now >= start + (kBookingMinutes + graceMinutes) * 60LL)
        continue;
      const WeekSlotRecord& record = (*boards[d])[s];
      for (int c = 0; c < 4; ++c) {
        if (BookingKind(record.Status[static_cast<std::size_t>(c)]) != 0)
          inUse[static_cast<std::size_t>(c)] = true;
      }
    }
  }
  return inUse;
}

}  // namespace quorim
