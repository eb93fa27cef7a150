#pragma once
// The action menu shown after login.
#include "core/types.h"

namespace quorim {

struct Terminal;

void BuildMenu(Terminal& t);
void ReturnToMenu(Terminal& t);
// Hands the board to the member in a click mode and hides the menu.
void HandOverBoard(Terminal& t, int16 clickMode);
void ClickMenuAction(Terminal& t, int index);

}  // namespace quorim
