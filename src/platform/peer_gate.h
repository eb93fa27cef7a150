#pragma once
// The door of a listening socket: a peer whose address may not connect is
// turned away as it arrives, before it costs a handshake or an element, with
// a TLS alert "access denied" that our terminals read on either link.
#include <QHostAddress>
#include <QTcpServer>
#include <string>

#include "core/socket_control.h"

namespace quorim {

// The seven bytes of the alert: a fatal TLS 1.2 alert record, access_denied.
inline constexpr char kAccessDeniedAlert[] = {0x15, 0x03, 0x03, 0x00, 0x02, 0x02, 0x31};
inline constexpr std::size_t kAccessDeniedAlertSize = sizeof kAccessDeniedAlert;

// An address as the serving side compares it: an IPv4 peer of a socket
// listening on every interface as it is written ("127.0.0.1").
std::string PeerText(const QHostAddress& address);
// The peer of an accepted descriptor; empty when it cannot be known.
std::string PeerOfDescriptor(qintptr handle);

// Checks an arriving descriptor against the filter. False when the peer was
// turned away: it got the alert, the descriptor is closed, and refused has
// heard of it with the peer's address; or when it had gone already (its
// address unknown), closed without a word.
bool LetIn(qintptr handle, const PeerFilter& filter, const PeerRefused& refused);

// The plain listening socket with that door.
class GatedTcpServer : public QTcpServer {
 public:
  GatedTcpServer(PeerFilter filter, PeerRefused refused)
      : filter_(std::move(filter)), refused_(std::move(refused)) {}

 protected:
  void incomingConnection(qintptr handle) override;

 private:
  PeerFilter filter_;
  PeerRefused refused_;
};

// A refusal that a dialled connection received in place of the link: the
// alert record's reason. NotSecured for an alert other than access_denied
// (a keyed server that got plain bytes), nothing when bytes are no alert.
bool IsRefusalAlert(const std::string& bytes, LinkRefusal& why);

}  // namespace quorim
