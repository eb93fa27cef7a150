#pragma once
// The board screen's logic: its load step, the side buttons and the
// one-second tick that drives the terminal.
namespace quorim {

struct Terminal;

void BoardLoadStep(Terminal& t);
// CmdDo 0..5 (4 is the login button).
void ClickSideButton(Terminal& t, int index);
// Timer1.
void OneSecondTick(Terminal& t);
// The idle logout's reset of the board (also used when a session ends).
void IdleLogout(Terminal& t);

}  // namespace quorim
