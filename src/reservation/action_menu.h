#pragma once
// The action menu shown after login.
#include <string>

#include "core/types.h"

namespace quorim {

struct Terminal;

void BuildMenu(Terminal& t);
void ReturnToMenu(Terminal& t);
// Hands the board to the member in a click mode and hides the menu.
void HandOverBoard(Terminal& t, int16 clickMode);
void ClickMenuAction(Terminal& t, int index);
// "Back to the menu": shows the message and, when it was closed with OK,
// ReturnToMenu. Returns whether it was closed with OK.
bool ShowMessageThenMenu(Terminal& t, const std::string& text);
// No session any more (idle logout or "Ok"): nothing may follow a dialog then.
bool SessionEnded(const Terminal& t);

}  // namespace quorim
