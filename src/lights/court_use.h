#pragma once
// Which courts are in use at a moment of today, from the bookings of today
// and of the days on either side: a booking of late yesterday runs past
// midnight, one just after midnight starts within the lead of tonight.
#include <array>

#include "core/day_board.h"

namespace quorim {

// A court is in use from this long before a booking starts ...
inline constexpr int kLeadMinutes = 5;
// ... through the booking's hour and the grace after it.
inline constexpr int kBookingMinutes = 60;

struct DaysAround {
  const DayBoard* yesterday = nullptr;  // null: nothing booked that day
  const DayBoard* today = nullptr;
  const DayBoard* tomorrow = nullptr;
};

// Courts 0..3 at second `secondOfDay` (0..86399) of today. Any kind of
// booking counts (ordinary, turn card, youth, fixed hour, lesson, event, a
// play started on a free court, a kind from the server), confirmed or not.
std::array<bool, 4> CourtsInUse(const DaysAround& days, int secondOfDay, int graceMinutes);

}  // namespace quorim
