#pragma once
// Presence, turn charging and penalties.
#include <string>

namespace quorim {

struct ReservationTerminal;

// The current member (on the board's date), or any member on any date.
void RecordPlay(ReservationTerminal& t, int slot);
void RecordPlayOf(ReservationTerminal& t, int member, const std::string& monthFirst, int slot);
void LeavePlay(ReservationTerminal& t, int slot);
void PresenceCheck(ReservationTerminal& t);
// PresenceCheck at the end of a redraw, which has just drawn DayBoard as the
// board's day: in local mode that day is not loaded again.
void PresenceCheckOfRedraw(ReservationTerminal& t);
void ChargePlayedTurn(ReservationTerminal& t);
void CheckMissedReservation(ReservationTerminal& t);
bool IsLateCancellation(ReservationTerminal& t);
bool IsLateCancellationOf(ReservationTerminal& t, int member);
void ApplyWeekBan(ReservationTerminal& t, const std::string& dayFirst);
void ApplyWeekBanTo(ReservationTerminal& t, int member, const std::string& dayFirst);
// The log line of a late cancel that was saved, as the punishment of a missed
// booking has one: level 4, "Late cancel " and the booking's date.
void LogLateCancel(ReservationTerminal& t, int member, const std::string& dayFirst, int slot);

}  // namespace quorim
