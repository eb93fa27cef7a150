#pragma once
// The booking rules and their recording.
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
PlayLimit CheckPlayNowLimits(ReservationTerminal& t, int slot);

}  // namespace quorim
