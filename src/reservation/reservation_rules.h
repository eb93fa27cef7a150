#pragma once
// The booking rules and their recording.
#include <string>
#include <vector>

#include "core/types.h"

namespace quorim {

struct ReservationTerminal;

enum class PlayLimitReason { TimeLimit, OneCourt };
struct PlayLimit {
  bool refused = false;
  PlayLimitReason reason = PlayLimitReason::OneCourt;
};

int16 CurrentSlot(const ReservationTerminal& t);
// Slot shown by court button index (0..23) in the current layout.
int ButtonSlot(const ReservationTerminal& t, int index);
void TryReserve(ReservationTerminal& t, int index);

// One booking judged by the rules, wherever it was asked for: the board's
// tap or another terminal. The day board must hold the booking's date.
struct BookingTarget {
  int member = 0;
  std::string monthFirst;
  int slot = 0;
  int court = 0;  // 0..3
  int16 type = 0;  // ReservationType
};
struct BookingVerdict {
  bool occupied = false;  // a taken court is ignored without a word
  std::vector<std::string> refusals;
  // The refusals are the member's limits: each is shown in turn.
  bool oneByOne = false;
  int16 kind = 4;  // booking kind when allowed
};
BookingVerdict JudgeBooking(const ReservationTerminal& t, const BookingTarget& b);
// Writes an allowed booking into the day board and the member's record (and
// the play record when it starts within the hour); the caller saves both.
void BookInMemory(ReservationTerminal& t, const BookingTarget& b, int16 kind);
PlayLimit CheckPlayNowLimits(ReservationTerminal& t, int slot);

}  // namespace quorim
