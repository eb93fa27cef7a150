#pragma once
// A small club server for the client's flow tests and benchmarks: a real
// QTcpServer on loopback that answers each request the way a club server
// does, from its own member table and day. Bookings are taken as asked.
#include <QObject>
#include <QTcpServer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"

class QTcpSocket;

namespace quorim::testing {

class FakeClubServer : public QObject {
  Q_OBJECT
 public:
  FakeClubServer();
  // Listens on 127.0.0.1 at a free port (or the given one).
  bool Listen(quint16 port = 0);
  quint16 Port() const { return server_.serverPort(); }

  MemberTable members;
  DayBoard day;
  std::array<bool, kSpareMember + 1> inUse{};
  char versionLetter = 'v';
  DateTimeParts now{2013, 4, 10, 9, 5, 0};
  bool answers = true;  // false: requests go unanswered
  std::vector<std::string> requests;  // every request, in order

  // Stops listening.
  void Close() { server_.close(); }
  // Closes every connection from the server's side.
  void DropClients();

 private:
  void Serve(QTcpSocket* client, const std::string& request);

  // The sockets are the server's children: they go first, while their
  // buffers still exist.
  std::map<QTcpSocket*, std::string> buffers_;
  QTcpServer server_;
};

}  // namespace quorim::testing
