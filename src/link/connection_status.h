#pragma once
// The connection to the club server as the member sees it: the status dialog
// Constatus with its reconnect countdown, the request time-out and the lost
// connection.
#include <string>

#include "core/socket_control.h"
#include "core/types.h"

namespace quorim {

struct LinkTerminal;

inline constexpr int kRequestTimeoutMs = 10000;
inline constexpr const char* kServerTimeout = "Server timeout.";

// "Attempting to reconnect" / "within n" / "seconds".
std::string CountdownText(int16 seconds);
// Why the server refused us, in the member's words ("verkeerde clubsleutel",
// "niet toegelaten", ...).
std::string RefusalText(LinkRefusal why);
// The server refused us: said on standard error (once for the same reason
// until it has answered) and on the screen.
void ServerRefused(LinkTerminal& t, const std::string& server, LinkRefusal why);
// The server answered, or a secured link was made: no refusal stands.
void RefusalOver(LinkTerminal& t);

// Start-up: "Connecting", a connection attempt, and Constatus modally until
// the attempt succeeds or "Cancel" is pressed.
void ShowConnecting(LinkTerminal& t);
// The server socket's events.
void ServerConnected(LinkTerminal& t);
// A connection made again while running: its first requests.
void SpeakOnReconnect(LinkTerminal& t);
void ServerSocketError(LinkTerminal& t);
void ServerClosedConnection(LinkTerminal& t);
// Timer1 of Constatus, every second while a countdown runs.
void ReconnectTick(LinkTerminal& t);
// Command1 "&Connect now" and Command2 "Cancel".
void ClickConnectNow(LinkTerminal& t);
void ClickStatusCancel(LinkTerminal& t);
// Timer6: no reply in time.
void RequestTimedOut(LinkTerminal& t);

}  // namespace quorim
