/*
 * Plays the server's end of the wire protocol for tests. Bytes from each socket pass through that
 * socket's own buffer, are cut into requests, and Serve logs each request and answers it by its
 * first letter. Locks, bookings and member edits change the shared inUse, day and members, so
 * later replies to other clients show them too.
 */
#include "support/fake_club_server.h"

#include <QTcpSocket>

#include "wire/date_time_message.h"
#include "wire/hex_fields.h"
#include "wire/member_message.h"
#include "wire/request_cutter.h"
#include "wire/serving_replies.h"

namespace quorim::testing {
namespace {

void Send(QTcpSocket* client, const std::string& bytes) {
  client->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace

FakeClubServer::FakeClubServer() {
  for (auto& record : day.records) record = WeekSlotRecord::Free();
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
      // Makes the entry before any bytes arrive, so DropClients, which walks this map, also
      // reaches a client that has sent nothing.
      buffers_[client];
      connect(client, &QTcpSocket::readyRead, this, [this, client] {
        const QByteArray bytes = client->readAll();
        for (const std::string& request :
             CutRequests(buffers_[client],
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
          Serve(client, request);
      });
      connect(client, &QTcpSocket::disconnected, this, [this, client] {
        buffers_.erase(client);
        // Deferred, because this runs inside the socket's own signal.
        client->deleteLater();
      });
    }
  });
}

bool FakeClubServer::Listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void FakeClubServer::DropClients() {
  // A socket may say it is gone at once, which takes it out of the map.
  std::vector<QTcpSocket*> clients;
  for (auto& [client, buffer] : buffers_) clients.push_back(client);
  for (QTcpSocket* client : clients) client->disconnectFromHost();
}

void FakeClubServer::Serve(QTcpSocket* client, const std::string& request) {
  requests.push_back(request);
  // The request is already logged, but with answers off it changes no lock, booking or member.
  if (!answers) return;
  const char letter = request[0];
  const int16 member = request.size() >= 5 ? HexToInt16(request.substr(1, 4)) : int16{0};
  switch (letter) {
    case 'T':
      Send(client, DateTimeReplyText(now, versionLetter, 0, 0));
      break;
    case 'L':
      Send(client, MemberReplyText(member, members[member], inUse[static_cast<std::size_t>(member)]));
      break;
    case 'K':
    case 'U':
      // The old value is not looked at, so a second K gets the same reply as the first.
      inUse[static_cast<std::size_t>(member)] = letter == 'K';
      Send(client, LockReplyText(member, letter == 'K'));
      break;
    case 'D':
      Send(client, DayReplyText(day));
      break;
    case 'R': {
      // date(10) member slot action court, each 4 hex digits
      const int16 who = HexToInt16(request.substr(11, 4));
      const int16 slot = HexToInt16(request.substr(15, 4));
      const int16 court = HexToInt16(request.substr(23, 4));
      MemberRecord& m = members[who];
      m.HasReservation = 1;
      SetField(m.ReservationDate, request.substr(1, 10));
      m.ReservationSlot = slot;
      // The request counts courts from 0, the member record from 1, and the day keeps four places
      // per court: court 0002 gives ReservationCourt 3, Players[8] and Status[2].
      m.ReservationCourt = static_cast<int16>(court + 1);
      day[slot].Players[static_cast<std::size_t>(court * 4)] = who;
      day[slot].Status[static_cast<std::size_t>(court)] = 1;
      Send(client, MemberReplyText(who, m, inUse[static_cast<std::size_t>(who)]) + DayPushText(day));
      break;
    }
    case 'N': {
      std::optional<MemberMessage> m = DecodeMemberMessage(request);
      // A request that does not decode changes no member, yet is still acknowledged.
      if (m) MergeReceivedMember(m->Record, members[m->Number]);
      Send(client, StoreMemberAckText());
      break;
    }
    case 'I':
      Send(client, EventReportAckText());
      break;
    default:
      break;
  }
}

}  // namespace quorim::testing
