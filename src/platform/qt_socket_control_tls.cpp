// The set with a club key: dialling and listening over TLS (link_tls.h). A
// dialled connection counts as connected only once its handshake is done; a
// handshake that fails or stalls is the refusal and then the error event.
#include <QHostAddress>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTimer>

#include "platform/link_tls.h"
#include "platform/qt_socket_control.h"

namespace quorim {

// True also when TLS is unavailable: the caller learns of that through the queued refusal and
// error events, as with a handshake that fails later.
bool QtSocketControl::ConnectSecured(int index, Element& e) {
  if (!LinkTlsAvailable()) {
    RefuseLater(index, e, DialledPeer(e), LinkRefusal::Unavailable);
    return true;
  }
  auto* socket = new QSslSocket();
  socket->setSslConfiguration(LinkTlsConfiguration());
  AttachDialling(index, e, socket);
  socket->connectToHostEncrypted(
      QString::fromLatin1(e.remoteHost.data(), static_cast<qsizetype>(e.remoteHost.size())),
      static_cast<quint16>(e.remotePort), QString());
  return true;
}

void QtSocketControl::AttachDialling(int index, Element& e, QSslSocket* socket) {
  Attach(index, e, socket);
  // Only after Attach, which clears this flag and gives the element the serial that the handlers
  // below capture.
  e.handshaking = true;
  const std::uint64_t serial = e.serial;
  QObject::connect(
      socket, &QSslSocket::encrypted, &context_, [this, index, serial] { HandshakeDone(index, serial); },
      Qt::QueuedConnection);
  // The question and the alert are only valid while their signal runs.
  const QByteArray key = linkKey_;
  QObject::connect(
      socket, &QSslSocket::preSharedKeyAuthenticationRequired, &context_,
      [key](QSslPreSharedKeyAuthenticator* question) { AnswerAsClient(question, key); },
      Qt::DirectConnection);
  QObject::connect(
      socket, &QSslSocket::alertReceived, &context_,
      [this, index, serial](QSsl::AlertLevel level, QSsl::AlertType type, const QString&) {
        Element* el = Current(index, serial);
        // Stored as type + 1, so that 0 means no alert: handshake_failure, 40, is kept as 41 and
        // SocketFailed takes the 1 off again. The direct connection records it before the queued
        // error is handled, and the first fatal alert wins.
        if (el && level == QSsl::AlertLevel::Fatal && !el->alert) el->alert = static_cast<int>(type) + 1;
      },
      Qt::DirectConnection);
}

void QtSocketControl::HandshakeTcpUp(int index, std::uint64_t serial) {
  Element* e = Current(index, serial);
  if (!e || !e->socket || !e->handshaking || e->failed) return;
  // From here on SocketFailed treats an error as a failed handshake; before it, a dial that never
  // got through gives just the error event.
  e->tcpUp = true;
  // A peer that takes our hello and never answers (the plain link) must not
  // hold the attempt for ever.
  QTimer::singleShot(handshakeMs_, e->socket,
                     [this, index, serial] { HandshakeFailed(index, serial, LinkRefusal::NoHandshake); });
}

void QtSocketControl::HandshakeDone(int index, std::uint64_t serial) {
  Element* e = Current(index, serial);
  if (!e || !e->socket || !e->handshaking || e->failed) return;
  if (e->socket->state() != QAbstractSocket::ConnectedState) return;  // its close follows
  e->handshaking = false;
  if (events_) events_->OnConnect(index);
}

// The timer, the error and the disconnect can all report the same attempt. The first one sets
// failed in Refused and the others return here, as does a timer that fires after HandshakeDone.
void QtSocketControl::HandshakeFailed(int index, std::uint64_t serial, LinkRefusal why) {
  Element* e = Current(index, serial);
  if (!e || !e->socket || !e->handshaking || e->failed) return;
  Refused(index, serial, *e, why);
}

void QtSocketControl::Refused(int index, std::uint64_t serial, Element& e, LinkRefusal why) {
  // Set before abort, so that the queued disconnect it causes is ignored.
  e.failed = true;
  e.socket->abort();
  // Copied before any event, because a handler may reuse the element; e is not touched after
  // OnLinkRefused.
  const std::string peer = DialledPeer(e);
  if (events_) events_->OnLinkRefused(index, peer, why);
  if (Current(index, serial) && events_) events_->OnError(index);
}

std::string QtSocketControl::DialledPeer(const Element& e) {
  return e.remoteHost + ":" + std::to_string(e.remotePort);
}

void QtSocketControl::RefuseLater(int index, Element& e, const std::string& peer, LinkRefusal why) {
  e.failed = true;
  // The fresh serial ties the queued events to this attempt: if the element is reused before they
  // run, Current no longer finds it and they are dropped.
  const std::uint64_t serial = e.serial = nextSerial_++;
  QMetaObject::invokeMethod(
      &context_,
      [this, index, serial, peer, why] {
        if (!Current(index, serial) || !events_) return;
        events_->OnLinkRefused(index, peer, why);
        if (Current(index, serial) && events_) events_->OnError(index);
      },
      Qt::QueuedConnection);
}

bool QtSocketControl::ListenSecured(int index, Element& e, const QHostAddress& address) {
  if (!LinkTlsAvailable()) {
    RefuseLater(index, e, std::string(), LinkRefusal::Unavailable);
    return true;
  }
  // Taken before the server exists because RefusedAt needs it, but given to the element only once
  // listen has worked.
  const std::uint64_t serial = nextSerial_++;
  auto* server = new LinkTlsServer(linkKey_, handshakeMs_, Door(), RefusedAt(index, serial));
  // The range is checked before the cast, which would turn 65536 into 0, a request for any free
  // port.
  if (e.localPort < 0 || e.localPort > 65535 || !server->listen(address, static_cast<quint16>(e.localPort))) {
    delete server;
    FailLater(index, e);
    return true;
  }
  e.server = server;
  e.serial = serial;
  QObject::connect(
      server, &QTcpServer::pendingConnectionAvailable, &context_,
      [this, index, serial] { IncomingConnections(index, serial); }, Qt::QueuedConnection);
  return true;
}

}  // namespace quorim
