#pragma once
// The 1925-character message that carries the slot data of one day: the "d"
// reply and the "e" push. Per slot 0..47: Players 0..15 and Status 0..3 as
// two raw bytes each, low byte first; then the CRC. The message names no date:
// it is the day the receiver asked for, or for a push the day it holds.
#include <array>
#include <optional>
#include <string>

#include "core/day_board.h"
#include "core/types.h"

namespace quorim {

inline constexpr std::size_t kDayMessageLength = 1925;
inline constexpr int kDayMessageSlots = 48;

struct DaySlotValues {
  std::array<int16, 16> Players{};
  std::array<int16, 4> Status{};
};

using DayMessageSlots = std::array<DaySlotValues, kDayMessageSlots>;

// Negative numbers go as their two's-complement bytes.
std::string EncodeDayMessage(char letter, const DayBoard& day);
// Nothing unless the message has 1925 characters, a right CRC and the letter
// "d" or "e". Values above 32767 are read as 32767, so none is negative.
std::optional<DayMessageSlots> DecodeDayMessage(const std::string& message);
// Replaces Players 0..15 and Status 0..3 of slots 0..47; Players 16, Status 4,
// the Texts and slot 48 keep what the terminal holds.
void MergeDaySlots(const DayMessageSlots& slots, DayBoard& day);
// Decodes and merges; false, and the day untouched, when the message fails.
bool MergeDayMessage(const std::string& message, DayBoard& day);

}  // namespace quorim
