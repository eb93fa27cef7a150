#pragma once
// Presence, turn charging and penalties.
#include <string>

namespace quorim {

struct Terminal;

void RecordPlay(Terminal& t, int slot);
void LeavePlay(Terminal& t, int slot);
void PresenceCheck(Terminal& t);
void ChargePlayedTurn(Terminal& t);
void CheckMissedReservation(Terminal& t);
bool IsLateCancellation(Terminal& t);
void ApplyWeekBan(Terminal& t, const std::string& dayFirst);

}  // namespace quorim
