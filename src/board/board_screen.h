#pragma once
// The board screen's logic: its load step, the side buttons and the
// one-second tick that drives the terminal.
#include <string>

namespace quorim {

struct BoardTerminal;

void BoardLoadStep(BoardTerminal& t);
// CmdDo 0..5 (4 is the login button).
void ClickSideButton(BoardTerminal& t, int index);
// Timer1.
void OneSecondTick(BoardTerminal& t);
// Starts the software clock from the computer's (local mode): at the first
// tick, or at the load step before other terminals are served.
void StartClockNow(BoardTerminal& t);
// The idle logout's reset of the board (also used when a session ends).
void IdleLogout(BoardTerminal& t);

// Parts of the above, for the side buttons and the tick.
void MoveBoardByHour(BoardTerminal& t, bool forward);
void MoveBoardByDayOrWeek(BoardTerminal& t, bool forward);
void NextNavigationUnit(BoardTerminal& t);
// Captions of CmdDo 1 and 2 for the navigation unit.
void SetNavigationCaptions(BoardTerminal& t);
// The tick's red flashing of unconfirmed courts.
void FlashUnconfirmedCourts(BoardTerminal& t);

// "Inloggen op" / "lidnumer".
std::string LoginCaption();

}  // namespace quorim
