#pragma once
// The requests of a client-mode terminal to the club server. Local mode uses
// none of them; the default does nothing so the seam is safe.
#include <optional>
#include <set>
#include <string>

#include "core/socket_control.h"
#include "core/types.h"

namespace quorim {

struct LinkTerminal;

struct LinkState {
  bool ServerTimedOut = false;
  char ServerVersionLetter = ' ';
  int16 SeasonBeginDay = 0;  // 0 in local mode: never in season
  int16 SeasonEndDay = 0;
  int16 LastRequestedDay = 0;
  std::string LastRequestedDate;  // month-first: the day the board holds
  // The members this terminal has marked in use at the server ("K" without
  // its "U" yet): a new connection marks them again.
  std::set<int16> HeldMembers;
  bool BoardRefreshPending = false;
  bool RequestPending = false;  // a request waits: board clicks are ignored

  // The client's receive stream and the request that waits for its reply.
  std::string ReceiveBuffer;
  char ExpectedLetter = '\0';  // '\0': no request waits
  int16 ExpectedLength = 0;
  int16 ReplyComplete = 0;
  int16 WaitCancelled = 0;
  std::string HeldReply;  // the awaited reply once cut out (empty: it was damaged)

  // Constatus: its label, and the seconds left before the next attempt.
  std::string StatusText = "Connecting";
  int16 ReconnectCountdown = 0;
  // Why the server refused us, as far as we can know it; until it answers
  // (or a secured link is made) it stands on the status dialog and with
  // "Server timeout.".
  std::optional<LinkRefusal> Refusal;
};

class LinkClient {
 public:
  virtual ~LinkClient() = default;
  // Start-up: sets host and port, shows the connection status dialog and
  // returns whether the server socket is connected when it closes.
  virtual bool Connect(LinkTerminal&) { return false; }
  // Closes the server socket when it is connected.
  virtual void CloseConnection(LinkTerminal&) {}
  // Closes the server socket, sets host and port again and starts a new
  // connection attempt (the status dialog's retries).
  virtual void Reconnect(LinkTerminal&) {}
  // Closes the server socket whatever its state.
  virtual void CloseServerSocket(LinkTerminal&) {}
  virtual void RequestDateTime(LinkTerminal&) {}
  virtual void RequestDay(LinkTerminal&, const std::string& /*monthFirst*/) {}
  virtual void RequestMember(LinkTerminal&, int16 /*member*/) {}
  virtual void RequestMemberLock(LinkTerminal&, int16 /*member*/, bool /*lock*/) {}
  virtual void SendReservation(LinkTerminal&, const std::string& /*dayFirst*/, int16 /*member*/,
                               int16 /*slot*/, int16 /*action*/, int16 /*court*/) {}
  virtual void StoreMember(LinkTerminal&, int16 /*member*/) {}
  // Our own servers only ("PLAY_SYNC"): the court as the day board now holds it.
  virtual void SendPlayChange(LinkTerminal&, const std::string& /*monthFirst*/, int16 /*slot*/,
                              int16 /*court*/) {}
  virtual void SendEventReport(LinkTerminal&, int16 /*level*/, int16 /*number*/, const std::string& /*date*/,
                               const std::string& /*time*/, const std::string& /*message*/,
                               const std::string& /*extra*/) {}
};

}  // namespace quorim
