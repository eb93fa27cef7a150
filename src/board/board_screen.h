#pragma once
// The board screen's logic: its load step, the side buttons and the
// one-second tick that drives the terminal.
#include <string>

namespace quorim {

struct Terminal;

void BoardLoadStep(Terminal& t);
// WS 0 of the serving side, when it is connected (the program ends).
void CloseServingSocket(Terminal& t);
// CmdDo 0..5 (4 is the login button).
void ClickSideButton(Terminal& t, int index);
// Timer1.
void OneSecondTick(Terminal& t);
// The idle logout's reset of the board (also used when a session ends).
void IdleLogout(Terminal& t);

// Parts of the above, for the side buttons and the tick.
void MoveBoardByHour(Terminal& t, bool forward);
void MoveBoardByDayOrWeek(Terminal& t, bool forward);
void NextNavigationUnit(Terminal& t);
// Captions of CmdDo 1 and 2 for the navigation unit.
void SetNavigationCaptions(Terminal& t);
// Step 7 of the tick: the red flashing of unconfirmed courts.
void FlashUnconfirmedCourts(Terminal& t);

// "Inloggen op" / "lidnumer".
std::string LoginCaption();

}  // namespace quorim
