// What Qt reports on the sockets, turned into the events of the set. A handler
// may close, unload or reuse the element, or spin a nested event loop; so the
// element is looked up again by index and serial after every event it gets.
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <limits>

#include "platform/link_tls.h"
#include "platform/peer_gate.h"
#include "platform/qt_socket_control.h"

namespace quorim {

void QtSocketControl::Attach(int index, Element& e, QTcpSocket* socket) {
  e.socket = socket;
  e.peerClosed = false;
  e.failed = false;
  e.handshaking = false;
  e.tcpUp = false;
  e.alert = 0;
  e.dialled = false;
  e.heard = false;
  e.received.clear();
  const std::uint64_t serial = e.serial = nextSerial_++;
  QObject::connect(
      socket, &QAbstractSocket::connected, &context_,
      [this, index, serial] { SocketConnected(index, serial); }, Qt::QueuedConnection);
  QObject::connect(
      socket, &QIODevice::readyRead, &context_, [this, index, serial] { TakeBytes(index, serial); },
      Qt::QueuedConnection);
  QObject::connect(
      socket, &QAbstractSocket::disconnected, &context_,
      [this, index, serial] { SocketDisconnected(index, serial); }, Qt::QueuedConnection);
  QObject::connect(
      socket, &QAbstractSocket::errorOccurred, &context_,
      [this, index, serial](QAbstractSocket::SocketError error) {
        SocketFailed(index, serial, static_cast<int>(error));
      },
      Qt::QueuedConnection);
}

void QtSocketControl::SocketConnected(int index, std::uint64_t serial) {
  Element* e = Current(index, serial);
  if (!e || !e->socket || e->failed || e->socket->state() != QAbstractSocket::ConnectedState) return;
  // TCP is up; a TLS connection is there once its handshake is done.
  if (e->handshaking) return HandshakeTcpUp(index, serial);
  if (events_) events_->OnConnect(index);
}

void QtSocketControl::TakeBytes(int index, std::uint64_t serial) {
  Element* e = Current(index, serial);
  // An aborted handshake leaves nothing to read.
  if (!e || !e->socket || !e->socket->isReadable()) return;
  const QByteArray bytes = e->socket->readAll();
  if (bytes.isEmpty()) return;
  const bool first = !e->heard;
  e->heard = true;
  e->received.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // A server that refused us says so with an alert in place of the link,
  // also on the plain link; the element then fails as a refused TLS one does.
  LinkRefusal why;
  if (first && e->dialled && !secured_ && IsRefusalAlert(e->received, why)) {
    e->received.clear();
    return Refused(index, serial, *e, why);
  }
  const std::size_t total = std::min<std::size_t>(e->received.size(), std::numeric_limits<int32>::max());
  if (events_) events_->OnDataArrival(index, static_cast<int32>(total));
}

void QtSocketControl::SocketDisconnected(int index, std::uint64_t serial) {
  // Bytes sent just before the close come first.
  TakeBytes(index, serial);
  Element* e = Current(index, serial);
  if (!e || !e->socket || e->failed || e->peerClosed) return;
  // Before its handshake was done a dialled TLS connection was never there.
  if (e->handshaking) return HandshakeFailed(index, serial, LinkRefusal::NoHandshake);
  e->peerClosed = true;
  if (events_) events_->OnClose(index);
}

void QtSocketControl::SocketFailed(int index, std::uint64_t serial, int qtError) {
  Element* e = Current(index, serial);
  if (!e || !e->socket || e->failed || e->peerClosed) return;
  if (e->handshaking && e->tcpUp) {
    // A handshake that failed without an alert of the peer met no TLS.
    LinkRefusal why = LinkRefusal::Failed;
    if (e->alert) why = RefusalOfAlert(static_cast<QSsl::AlertType>(e->alert - 1));
    else if (qtError == QAbstractSocket::SslHandshakeFailedError) why = LinkRefusal::NotSecured;
    else if (qtError == QAbstractSocket::RemoteHostClosedError) why = LinkRefusal::NoHandshake;
    return HandshakeFailed(index, serial, why);
  }
  // An orderly close by the peer is the close event, not an error.
  if (qtError == QAbstractSocket::RemoteHostClosedError) return;
  e->failed = true;
  if (events_) events_->OnError(index);
}

void QtSocketControl::IncomingConnections(int index, std::uint64_t serial) {
  for (;;) {
    Element* e = Current(index, serial);
    if (!e || !e->server || !e->server->hasPendingConnections()) return;
    QTcpSocket* socket = e->server->nextPendingConnection();
    if (!socket) return;
    socket->setParent(nullptr);  // outlives the listening socket once accepted
    if (pending_.size() >= kMaxPending) {
      auto oldest = pending_.begin();
      QObject::disconnect(oldest->second.socket, nullptr, &context_, nullptr);
      oldest->second.socket->abort();
      oldest->second.socket->deleteLater();
      pending_.erase(oldest);
    }
    int32 id = nextRequestId_;
    nextRequestId_ = nextRequestId_ == std::numeric_limits<int32>::max() ? 1 : nextRequestId_ + 1;
    while (pending_.count(id)) id = id == std::numeric_limits<int32>::max() ? 1 : id + 1;
    const std::uint64_t own = nextSerial_++;
    pending_[id] = Pending{socket, PeerText(socket->peerAddress()), own, serial};
    // A peer that gives up before it is accepted is forgotten.
    QObject::connect(
        socket, &QAbstractSocket::disconnected, &context_, [this, id, own] { DropPending(id, own); },
        Qt::QueuedConnection);
    if (events_) events_->OnConnectionRequest(index, id);
  }
}

void QtSocketControl::DropPending(int32 requestId, std::uint64_t serial) {
  auto it = pending_.find(requestId);
  if (it == pending_.end() || it->second.serial != serial) return;
  QObject::disconnect(it->second.socket, nullptr, &context_, nullptr);
  it->second.socket->deleteLater();
  pending_.erase(it);
}

}  // namespace quorim
