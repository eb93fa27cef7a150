#pragma once
// The demo's bookings beside the moment it is written: what a first start of
// the terminal shows around the current hour, each kind of booking once.
#include <map>
#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

struct DemoBooking {
  std::string monthFirst;  // the day
  int slot;
  int court;  // 0..3
  int holder;
  int status;      // kind + 128 when confirmed
  int fellow = 0;  // a second player, or none
};

// Today from the hour of `now` on (the last hours of the day move back so
// that both rows fit): a confirmed ordinary booking with a fellow player and
// a lesson in this hour; an ordinary booking to join, an event and member 8's
// fixed hour in the next; member 7's turn-card booking three hours on
// (tomorrow when the day ends first), far enough ahead to be cancelled.
std::vector<DemoBooking> DemoBookings(const DateTimeParts& now);

// Writes the bookings into the members (ordinary ones and the players of a
// confirmed one; the fixed-hour holder's day and hour) and into the days,
// keyed by week file name, each a whole week file of free records at first.
void ApplyDemoBookings(const std::vector<DemoBooking>& bookings, MemberTable& members,
                       std::map<std::string, std::string>& weekFiles);

}  // namespace quorim
