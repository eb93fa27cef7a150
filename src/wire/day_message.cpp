/*
 * Turns the slots of a day board into raw bytes and back. Encoding writes the slots in order and
 * adds the CRC; decoding checks the whole message, then fills a separate set of slots that
 * MergeDaySlots copies into the board. MergeDayMessage joins the two steps, so a refused message
 * never reaches the board.
 */
#include "wire/day_message.h"

#include <cstdint>

#include "wire/crc.h"

namespace quorim {
namespace {

constexpr std::size_t kSlotBytes = 40;  // 16 players and 4 states, 2 bytes each
// 1 letter + 48 * 40 bytes + 4 CRC digits = 1925.
static_assert(1 + kDayMessageSlots * kSlotBytes + 4 == kDayMessageLength);

void PutValue(std::string& out, int16 value) {
  auto u = static_cast<std::uint16_t>(value);
  out += static_cast<char>(u & 0xFF);
  out += static_cast<char>(u >> 8);
}

// The bytes go through unsigned char because a plain char may be signed, and a byte above 127
// would then count as negative. The round trip is not exact below zero: -2 is sent as FE FF, read
// as 65534 and returned as 32767.
int16 GetValue(const std::string& message, std::size_t at) {
  int value = static_cast<unsigned char>(message[at]) + 256 * static_cast<unsigned char>(message[at + 1]);
  return static_cast<int16>(value > 32767 ? 32767 : value);
}

}  // namespace

std::string EncodeDayMessage(char letter, const DayBoard& day) {
  std::string out;
  out.reserve(kDayMessageLength);
  out += letter;
  for (int s = 0; s < kDayMessageSlots; ++s) {
    for (int i = 0; i < 16; ++i) PutValue(out, day[s].Players[static_cast<std::size_t>(i)]);
    for (int c = 0; c < 4; ++c) PutValue(out, day[s].Status[static_cast<std::size_t>(c)]);
  }
  return WithCrc(std::move(out));
}

std::optional<DayMessageSlots> DecodeDayMessage(const std::string& message) {
  if (message.size() != kDayMessageLength) return std::nullopt;
  if (message[0] != 'd' && message[0] != 'e') return std::nullopt;
  if (!CrcIsRight(message)) return std::nullopt;
  DayMessageSlots slots;
  // Starts after the letter and moves 40 bytes per slot, ending at 1921, where the CRC begins.
  // Players must be read before Status, as they were written.
  std::size_t at = 1;
  for (DaySlotValues& slot : slots) {
    for (int16& player : slot.Players) {
      player = GetValue(message, at);
      at += 2;
    }
    for (int16& status : slot.Status) {
      status = GetValue(message, at);
      at += 2;
    }
  }
  return slots;
}

void MergeDaySlots(const DayMessageSlots& slots, DayBoard& day) {
  for (int s = 0; s < kDayMessageSlots; ++s) {
    const DaySlotValues& from = slots[static_cast<std::size_t>(s)];
    WeekSlotRecord& to = day[s];
    for (std::size_t i = 0; i < from.Players.size(); ++i) to.Players[i] = from.Players[i];
    for (std::size_t c = 0; c < from.Status.size(); ++c) to.Status[c] = from.Status[c];
  }
}

bool MergeDayMessage(const std::string& message, DayBoard& day) {
  std::optional<DayMessageSlots> slots = DecodeDayMessage(message);
  if (!slots) return false;
  MergeDaySlots(*slots, day);
  return true;
}

}  // namespace quorim
