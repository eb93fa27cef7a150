#pragma once
// Fixed weekly hours, lessons and events: menu buttons 5 (book) and 7 (cancel).
namespace quorim {

struct ReservationTerminal;

void ClickBookFixedHour(ReservationTerminal& t);
void ClickCancelFixedHour(ReservationTerminal& t);

}  // namespace quorim
