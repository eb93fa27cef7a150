/*
 * Sets the local port of socket 0 even when the internet is disabled, and listens only after the
 * event receiver, peer filter and link key are in place.
 */
#include "serving/serving_socket.h"

#include "core/configuration.h"
#include "core/core_terminal.h"
#include "core/socket_control.h"
#include "serving/serving_side.h"

namespace quorim {

// Read the port as the whole terminal does.
void OpenServingSocket(ServingSide& serving) {
  SocketControl* sockets = serving.sockets();
  if (!sockets) return;
  const Settings& settings = serving.terminal().settings;
  sockets->SetLocalPort(0, PortNumber(settings.ServerPort));
  if (!settings.InternetEnabled) return;
  serving.Start();
  sockets->SetEvents(&serving);
  serving.attached = true;
  // The filter holds a reference and reads the allowed list at each call, so the serving side must
  // outlive it.
  sockets->SetPeerFilter(
      [&serving](const std::string& address) { return AddressAllowed(serving.state.Allowed, address); });
  sockets->SetLinkKey(settings.LinkKey);
  sockets->Listen(0);
}

void CloseServingSocket(ServingSide& serving) {
  SocketControl* ws = serving.sockets();
  if (ws && ws->State(0) == kSocketConnected) ws->Close(0);
}

}  // namespace quorim
