#pragma once
// The client-mode link to the club server: the server socket WS 0 of the
// hidden form Forms, the seven requests, and the socket's events.
#include <string>

#include "core/socket_control.h"
#include "link/link_client.h"
#include "wire/expected_reply.h"

namespace quorim {

class ClientLink : public LinkClient, public SocketEvents {
 public:
  explicit ClientLink(SocketControl& ws) : ws_(ws) {}
  ~ClientLink() override;
  ClientLink(const ClientLink&) = delete;
  ClientLink& operator=(const ClientLink&) = delete;

  // The terminal this link serves; the socket's events go to it from now on.
  void Attach(LinkTerminal& t);

  bool Connect(LinkTerminal& t) override;
  void CloseConnection(LinkTerminal& t) override;
  void Reconnect(LinkTerminal& t) override;
  void CloseServerSocket(LinkTerminal& t) override;

  void RequestDateTime(LinkTerminal& t) override;
  void RequestDay(LinkTerminal& t, const std::string& monthFirst) override;
  void RequestMember(LinkTerminal& t, int16 member) override;
  void RequestMemberLock(LinkTerminal& t, int16 member, bool lock) override;
  void SendReservation(LinkTerminal& t, const std::string& dayFirst, int16 member, int16 slot, int16 action,
                       int16 court) override;
  void StoreMember(LinkTerminal& t, int16 member) override;
  void SendPlayChange(LinkTerminal& t, const std::string& monthFirst, int16 slot, int16 court) override;
  void SendEventReport(LinkTerminal& t, int16 level, int16 number, const std::string& date,
                       const std::string& time, const std::string& message,
                       const std::string& extra) override;

  void OnConnect(int index) override;
  void OnDataArrival(int index, int32 bytesTotal) override;
  void OnClose(int index) override;
  void OnError(int index) override;
  void OnLinkRefused(int index, const std::string& peer, LinkRefusal why) override;

 private:
  // Sends the message and processes events until its reply is merged or the
  // wait is cancelled.
  void AwaitReply(LinkTerminal& t, const std::string& message, ExpectedReply reply);

  SocketControl& ws_;
  LinkTerminal* t_ = nullptr;
};

}  // namespace quorim
