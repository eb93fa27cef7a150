#pragma once
// The terminal as the link sees it: core plus the link's state, the client
// link to the club server and the board screen's socket set.
#include <memory>

#include "core/core_terminal.h"
#include "link/link_client.h"
#include "serving/serving_side.h"

namespace quorim {

class SocketControl;

struct LinkServices {
  LinkClient* link = nullptr;
  SocketControl* sockets = nullptr;  // the board screen's WS set (local mode)
};

struct LinkTerminal : CoreTerminal {
  LinkTerminal(const CoreServices& core, const LinkServices& link);
  ~LinkTerminal() override;

  LinkState linkState;
  // Other terminals served in local mode; the composition root gives it the
  // changes it asks for.
  ServingSide serving;

  LinkClient& link() const { return *link_; }

  // The orderly exit ("Einde", a lost server, "Cancel" once running), which
  // the composition root owns.
  virtual void Shutdown() = 0;

 private:
  LinkClient* link_;
  std::unique_ptr<LinkClient> ownLink_;
  std::unique_ptr<RemoteStore> remoteStore_;
};

}  // namespace quorim
