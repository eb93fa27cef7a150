#pragma once
// The action menu shown after login.
#include <string>

#include "core/types.h"

namespace quorim {

struct ReservationTerminal;

void BuildMenu(ReservationTerminal& t);
void ReturnToMenu(ReservationTerminal& t);
// Hands the board to the member in a click mode and hides the menu.
void HandOverBoard(ReservationTerminal& t, int16 clickMode);
// "Back to the menu": shows the message and, when it was closed with OK,
// ReturnToMenu. Returns whether it was closed with OK.
bool ShowMessageThenMenu(ReservationTerminal& t, const std::string& text);
// No session any more (idle logout or "Ok"): nothing may follow a dialog then.
bool SessionEnded(const ReservationTerminal& t);

}  // namespace quorim
