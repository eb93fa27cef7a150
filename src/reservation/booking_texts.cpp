#include "reservation/booking_texts.h"

#include "core/numbers.h"

namespace quorim {

std::string HashNumber(long long n) { return n == 0 ? std::string() : std::to_string(n); }

namespace {
bool OddSlot(int slot) { return slot % 2 != 0; }
}  // namespace

std::string SlotClockText(int slot) {
  return std::to_string(slot / 2) + (OddSlot(slot) ? ":30" : ":00");
}

std::string MenuSlotTime(int slot) {
  std::string hour = std::to_string(slot / 2);
  if (hour == "24") hour = "00";
  if (hour.size() == 1) hour = "  " + hour;
  return hour + (OddSlot(slot) ? ":30" : ":00");
}

int TypedMemberNumber(const std::string& entry) {
  // Four characters at most, so the value always fits; the clamp guards odd input.
  return static_cast<int>(LeadingWhole(entry.substr(0, 4), -32768, 32767));
}

}  // namespace quorim
