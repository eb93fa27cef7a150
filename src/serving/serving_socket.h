#pragma once
// WS 0 of the serving side: the listening socket of a local-mode terminal.

namespace quorim {

class ServingSide;

// Sets the port from the settings and listens when the internet is enabled;
// peers outside ALLOW are turned away by the socket set before anything else.
void OpenServingSocket(ServingSide& serving);
// Closes WS 0 when it is connected (the program ends).
void CloseServingSocket(ServingSide& serving);

}  // namespace quorim
