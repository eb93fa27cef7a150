#pragma once
// Number and time texts shared by the login, the action menu and the court taps.
#include <string>

namespace quorim {

// A number as the screens format it with "#" patterns: no leading zeros, and 0
// gives the empty text ("####", "###", "##", "#").
std::string HashNumber(long long n);
// The time of a slot as the fixed-hour messages show it: hour "#0" + ":30"/":00".
std::string SlotClockText(int slot);
// The menu's start time of a booking: hour "#0" ("24" as "00"), two blanks in
// front of a one-digit hour, then ":30"/":00".
std::string MenuSlotTime(int slot);
// A typed member number: first four characters, leading numeric value.
int TypedMemberNumber(const std::string& entry);

}  // namespace quorim
