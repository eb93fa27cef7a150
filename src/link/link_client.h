#pragma once
// The requests of a client-mode terminal to the club server. Local mode uses
// none of them; the default does nothing so the seam is safe.
#include <string>

#include "core/types.h"

namespace quorim {

struct Terminal;

struct LinkState {
  bool ServerTimedOut = false;
  char ServerVersionLetter = ' ';
  int16 SeasonBeginDay = 0;  // 0 in local mode: never in season
  int16 SeasonEndDay = 0;
  int16 LastRequestedDay = 0;
  bool BoardRefreshPending = false;
  bool RequestPending = false;  // a request waits: board clicks are ignored
};

class LinkClient {
 public:
  virtual ~LinkClient() = default;
  // Start-up: sets host and port, shows the connection status dialog and
  // returns whether the server socket is connected when it closes.
  virtual bool Connect(Terminal&) { return false; }
  // Closes the server socket when it is connected.
  virtual void CloseConnection(Terminal&) {}
  virtual void RequestDateTime(Terminal&) {}
  virtual void RequestDay(Terminal&, const std::string& /*monthFirst*/) {}
  virtual void RequestMember(Terminal&, int16 /*member*/) {}
  virtual void RequestMemberLock(Terminal&, int16 /*member*/, bool /*lock*/) {}
  virtual void SendReservation(Terminal&, const std::string& /*dayFirst*/, int16 /*member*/,
                               int16 /*slot*/, int16 /*action*/, int16 /*court*/) {}
  virtual void StoreMember(Terminal&, int16 /*member*/) {}
  virtual void SendEventReport(Terminal&, int16 /*level*/, int16 /*number*/, const std::string& /*date*/,
                               const std::string& /*time*/, const std::string& /*message*/,
                               const std::string& /*extra*/) {}
};

}  // namespace quorim
