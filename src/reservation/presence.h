#pragma once
// Presence, turn charging and penalties.
#include <string>

namespace quorim {

struct ReservationTerminal;

void RecordPlay(ReservationTerminal& t, int slot);
void LeavePlay(ReservationTerminal& t, int slot);
void PresenceCheck(ReservationTerminal& t);
void ChargePlayedTurn(ReservationTerminal& t);
void CheckMissedReservation(ReservationTerminal& t);
bool IsLateCancellation(ReservationTerminal& t);
void ApplyWeekBan(ReservationTerminal& t, const std::string& dayFirst);

}  // namespace quorim
