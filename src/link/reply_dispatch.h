#pragma once
// What the server sends, merged into the terminal's memory.
#include <string>

namespace quorim {

struct LinkTerminal;

// Checks one whole message and merges it: "d"/"e" into the day board, "l"/"m"
// into the member table and the in-use marks, "t" into the clock and season,
// "k"/"u" into the in-use marks. Anything wrong is dropped silently.
void DispatchReply(LinkTerminal& t, const std::string& message);
// Bytes from the server socket: cut out pushes (merged at once) and the
// awaited reply (held for the waiting request).
void ReceiveFromServer(LinkTerminal& t, const std::string& bytes);

}  // namespace quorim
