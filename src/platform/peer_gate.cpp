#include "platform/peer_gate.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace quorim {

std::string PeerText(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return (isV4 ? QHostAddress(v4) : address).toString().toStdString();
}

std::string PeerOfDescriptor(qintptr handle) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (::getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
  return PeerText(QHostAddress(reinterpret_cast<const sockaddr*>(&peer)));
}

bool LetIn(qintptr handle, const PeerFilter& filter, const PeerRefused& refused) {
  if (!filter) return true;
  const std::string peer = PeerOfDescriptor(handle);
  const int fd = static_cast<int>(handle);
  // Gone already (it reset before it was let in): nothing to serve or tell.
  if (peer.empty()) {
    ::close(fd);
    return false;
  }
  if (filter(peer)) return true;
  // What it sent so far is read first: closing over unread bytes would reset
  // the connection and could take the alert with it.
  char drain[512];
  while (::recv(fd, drain, sizeof drain, MSG_DONTWAIT) > 0) {
  }
  (void)::send(fd, kAccessDeniedAlert, kAccessDeniedAlertSize, MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
  if (refused) refused(peer, LinkRefusal::NotAllowed);
  return false;
}

void GatedTcpServer::incomingConnection(qintptr handle) {
  if (LetIn(handle, filter_, refused_)) QTcpServer::incomingConnection(handle);
}

bool IsRefusalAlert(const std::string& bytes, LinkRefusal& why) {
  // Content type 21 (alert), a TLS version 3.x, length 2, level 2 (fatal).
  if (bytes.size() < 7 || bytes[0] != 0x15 || bytes[1] != 0x03 || bytes[3] != 0x00 || bytes[4] != 0x02 ||
      bytes[5] != 0x02)
    return false;
  why = static_cast<unsigned char>(bytes[6]) == 0x31 ? LinkRefusal::NotAllowed : LinkRefusal::NotSecured;
  return true;
}

}  // namespace quorim
