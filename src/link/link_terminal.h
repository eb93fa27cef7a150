#pragma once
// The terminal as the link sees it: core plus the link's state, the client
// link to the club server and the board screen's socket set.
#include <memory>

#include <string>
#include <vector>

#include "core/core_terminal.h"
#include "link/link_client.h"
#include "wire/served_requests.h"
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
  // Other terminals served in local mode.
  ServingSide serving{*this};

  LinkClient& link() const { return *link_; }
  SocketControl* sockets() const { return sockets_; }

  // The orderly exit ("Einde", a lost server, "Cancel" once running), which
  // the composition root owns.
  virtual void Shutdown() = 0;

  // Requests of other terminals that change the club's data, carried out by
  // the layers that own the rules, exactly as at this terminal's own board.
  // Each gives the month-first days whose slots changed, for the serving
  // side to push to their watchers.
  virtual std::vector<std::string> ServeReservation(const ReservationRequest& request) = 0;
  // False when the record could not be written.
  virtual bool ServeStoreMember(int16 member, const MemberRecord& record) = 0;
  virtual std::vector<std::string> ServePlayChange(int connection, const PlayChangeRequest& change) = 0;

 private:
  LinkClient* link_;
  SocketControl* sockets_;
  std::unique_ptr<LinkClient> ownLink_;
  std::unique_ptr<RemoteStore> remoteStore_;
};

}  // namespace quorim
