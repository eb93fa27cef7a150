#include "serving/serving_socket.h"

#include "core/configuration.h"
#include "core/socket_control.h"
#include "link/link_terminal.h"

namespace quorim {

// Read the port as the whole terminal does.
void OpenServingSocket(LinkTerminal& t) {
  SocketControl* sockets = t.sockets();
  if (!sockets) return;
  sockets->SetLocalPort(0, PortNumber(t.settings.ServerPort));
  if (!t.settings.InternetEnabled) return;
  t.serving.Start();
  sockets->SetEvents(&t.serving);
  t.serving.attached = true;
  sockets->SetLinkKey(t.settings.LinkKey);
  sockets->Listen(0);
}

void CloseServingSocket(LinkTerminal& t) {
  SocketControl* ws = t.sockets();
  if (ws && ws->State(0) == kSocketConnected) ws->Close(0);
}

}  // namespace quorim
