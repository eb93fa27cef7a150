#pragma once
// The booking rules and their recording.
#include "core/types.h"

namespace quorim {

struct Terminal;

enum class PlayLimitReason { TimeLimit, OneCourt };
struct PlayLimit {
  bool refused = false;
  PlayLimitReason reason = PlayLimitReason::OneCourt;
};

int16 CurrentSlot(const Terminal& t);
// Slot shown by court button index (0..23) in the current layout.
int ButtonSlot(const Terminal& t, int index);
void TryReserve(Terminal& t, int index);
PlayLimit CheckPlayNowLimits(Terminal& t, int slot);

}  // namespace quorim
