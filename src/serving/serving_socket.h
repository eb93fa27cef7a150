#pragma once
// WS 0 of the serving side: the listening socket of a local-mode terminal.

namespace quorim {

struct LinkTerminal;

// Sets the port from the settings and listens when the internet is enabled.
void OpenServingSocket(LinkTerminal& t);
// Closes WS 0 when it is connected (the program ends).
void CloseServingSocket(LinkTerminal& t);

}  // namespace quorim
