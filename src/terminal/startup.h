#pragma once
// Start-up up to the board screen, and the orderly exit.
#include <string>

namespace quorim {

struct Terminal;

// Steps before the board screen loads: configuration, mode, first board
// position, members, in-use marks. False when the program must end (the
// message has been shown).
bool PrepareTerminal(Terminal& t);
// Closes the sound, the touch reader or the server socket, then ends.
void ShutdownTerminal(Terminal& t);

}  // namespace quorim
