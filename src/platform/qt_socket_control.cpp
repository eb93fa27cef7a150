/*
 * Runs numbered slots over Qt Network, each holding one connection, one listening socket or
 * nothing. Connect, Listen and Accept need a slot whose State is closed; Close empties it through
 * Release but keeps its host and ports for the next use. What a slot holds is known by a serial,
 * which late calls from the event loop carry, so that Current can drop those meant for something
 * already released. Arrived peers wait in pending_ until Accept moves the socket into a slot,
 * Refuse ends it or their listening socket is released.
 */
#include "platform/qt_socket_control.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "platform/link_tls.h"
#include "platform/peer_gate.h"

namespace quorim {

namespace {

// Dialling passes 1 as the lowest port, listening 0, which lets the system pick one: 0 fails for
// Connect but passes for Listen, and 65536 fails for both. The check must precede the cast to
// quint16, which would turn 65536 into 0.
bool IsPort(int32 port, int32 lowest) { return port >= lowest && port <= 65535; }

// A closed connection still sends what was written; a peer that never takes
// it must not keep the socket alive for ever.
constexpr int kLingerMs = 5000;

}  // namespace

// Slot 0 exists from the start: Load numbers from 1 and Unload leaves 0 alone.
QtSocketControl::QtSocketControl() : handshakeMs_(kLinkHandshakeMs) { elements_[0]; }

void QtSocketControl::SetLinkKey(const std::string& key) {
  secured_ = !key.empty();
  linkKey_ = secured_ ? LinkPreSharedKey(key) : QByteArray();
}

// Deletes directly instead of through deleteLater, so the cleanup does not depend on an event loop
// still running. Calls already queued to context_ are dropped with it.
QtSocketControl::~QtSocketControl() {
  events_ = nullptr;
  for (auto& [index, e] : elements_) {
    if (e.socket) {
      QObject::disconnect(e.socket, nullptr, &context_, nullptr);
      e.socket->abort();
      delete e.socket;
    }
    delete e.server;
  }
  for (auto& [id, p] : pending_) {
    QObject::disconnect(p.socket, nullptr, &context_, nullptr);
    p.socket->abort();
    delete p.socket;
  }
}

QtSocketControl::Element* QtSocketControl::Find(int index) {
  auto it = elements_.find(index);
  return it == elements_.end() ? nullptr : &it->second;
}

const QtSocketControl::Element* QtSocketControl::Find(int index) const {
  auto it = elements_.find(index);
  return it == elements_.end() ? nullptr : &it->second;
}

// Serial 0 means the slot holds nothing, so it never matches, not even an empty slot whose own
// serial is 0.
QtSocketControl::Element* QtSocketControl::Current(int index, std::uint64_t serial) {
  Element* e = Find(index);
  return e && serial != 0 && e->serial == serial ? e : nullptr;
}

void QtSocketControl::SetEvents(SocketEvents* events) { events_ = events; }

// Takes the lowest free number: with 0, 1 and 3 in use it returns 2, so a number freed by Unload
// comes round again.
int QtSocketControl::Load() {
  int index = 1;
  while (elements_.count(index)) ++index;
  elements_[index];
  return index;
}

void QtSocketControl::Unload(int index) {
  Element* e = Find(index);
  if (!e || index == 0) return;
  Release(*e);
  elements_.erase(index);
}

bool QtSocketControl::Exists(int index) const { return Find(index) != nullptr; }

void QtSocketControl::SetRemoteHost(int index, const std::string& host) {
  if (Element* e = Find(index)) e->remoteHost = host;
}

std::string QtSocketControl::RemoteHost(int index) const {
  const Element* e = Find(index);
  return e ? e->remoteHost : std::string();
}

void QtSocketControl::SetRemotePort(int index, int32 port) {
  if (Element* e = Find(index)) e->remotePort = port;
}

int32 QtSocketControl::RemotePort(int index) const {
  const Element* e = Find(index);
  return e ? e->remotePort : 0;
}

void QtSocketControl::SetLocalPort(int index, int32 port) {
  if (Element* e = Find(index)) e->localPort = port;
}

int32 QtSocketControl::LocalPort(int index) const {
  const Element* e = Find(index);
  if (!e) return 0;
  if (e->server && e->server->isListening()) return e->server->serverPort();
  if (e->socket && e->socket->state() == QAbstractSocket::ConnectedState) return e->socket->localPort();
  return e->localPort;
}

// The failed check comes first: a failed slot can be without a socket and would otherwise read as
// closed, letting Connect or Listen reuse it without a Close.
int16 QtSocketControl::State(int index) const {
  const Element* e = Find(index);
  if (!e) return kSocketClosed;
  if (e->failed) return kSocketError;
  if (e->server) return kSocketListening;
  if (!e->socket) return kSocketClosed;
  if (e->peerClosed) return kSocketPeerClosed;
  switch (e->socket->state()) {
    case QAbstractSocket::HostLookupState:
      return kSocketResolvingHost;
    case QAbstractSocket::ConnectingState:
      return kSocketConnecting;
    case QAbstractSocket::ConnectedState:
      return e->handshaking ? kSocketConnecting : kSocketConnected;
    default:
      return kSocketPeerClosed;  // gone, its event still on the way
  }
}

bool QtSocketControl::Connect(int index) {
  Element* e = Find(index);
  if (!e || State(index) != kSocketClosed) return false;
  if (!IsPort(e->remotePort, 1)) {
    // A bad port still returns true: the failure arrives later as OnError, while false means there
    // is no such slot or it is not closed.
    FailLater(index, *e);
    return true;
  }
  if (secured_) return ConnectSecured(index, *e);
  auto* socket = new QTcpSocket();
  Attach(index, *e, socket);
  e->dialled = true;
  socket->connectToHost(
      QString::fromLatin1(e->remoteHost.data(), static_cast<qsizetype>(e->remoteHost.size())),
      static_cast<quint16>(e->remotePort));
  return true;
}

bool QtSocketControl::Listen(int index) {
  Element* e = Find(index);
  if (!e || State(index) != kSocketClosed) return false;
  const QHostAddress address = listenAddress_.empty() ? QHostAddress(QHostAddress::Any)
                                                      : QHostAddress(QString::fromStdString(listenAddress_));
  if (secured_) return ListenSecured(index, *e, address);
  // Drawn before the server exists because its refusal callback must carry it. If listening fails,
  // FailLater draws another: 5 is given up here and the failed slot gets 6.
  const std::uint64_t serial = nextSerial_++;
  auto* server = new GatedTcpServer(Door(), RefusedAt(index, serial));
  if (!IsPort(e->localPort, 0) || !server->listen(address, static_cast<quint16>(e->localPort))) {
    delete server;
    FailLater(index, *e);
    return true;
  }
  e->server = server;
  e->serial = serial;
  QObject::connect(
      server, &QTcpServer::newConnection, &context_,
      [this, index, serial] { IncomingConnections(index, serial); }, Qt::QueuedConnection);
  return true;
}

bool QtSocketControl::Accept(int index, int32 requestId) {
  Element* e = Find(index);
  auto it = pending_.find(requestId);
  if (!e || State(index) != kSocketClosed || it == pending_.end()) return false;
  QTcpSocket* socket = it->second.socket;
  const std::string peer = it->second.peer;
  pending_.erase(it);
  QObject::disconnect(socket, nullptr, &context_, nullptr);
  Attach(index, *e, socket);
  e->remoteHost = peer;
  e->remotePort = socket->peerPort();
  // What the peer sent or did before the accept is delivered now.
  const std::uint64_t serial = e->serial;
  // Qt does not repeat readyRead for bytes already buffered, so without this call they could lie
  // until the peer sends more. It is queued ahead of SocketDisconnected, so a departed peer's last
  // bytes are handled before its end.
  QMetaObject::invokeMethod(
      &context_, [this, index, serial] { TakeBytes(index, serial); }, Qt::QueuedConnection);
  if (socket->state() != QAbstractSocket::ConnectedState) {
    QMetaObject::invokeMethod(
        &context_, [this, index, serial] { SocketDisconnected(index, serial); }, Qt::QueuedConnection);
  }
  return true;
}

std::string QtSocketControl::PendingPeer(int32 requestId) const {
  auto it = pending_.find(requestId);
  return it == pending_.end() ? std::string() : it->second.peer;
}

// The filter is looked up at each arrival, so a later SetPeerFilter also governs sockets already
// listening; with none set, every address passes.
PeerFilter QtSocketControl::Door() const {
  return [this](const std::string& address) { return !filter_ || filter_(address); };
}

// Guarded twice: context_ is a member, so a null context means this object is gone too and the
// report is ignored; the serial then drops a refusal whose listening socket was released before
// the event loop got to it.
PeerRefused QtSocketControl::RefusedAt(int index, std::uint64_t serial) {
  QPointer<QObject> context(&context_);
  return [this, context, index, serial](const std::string& peer, LinkRefusal why) {
    if (!context) return;
    QMetaObject::invokeMethod(
        context,
        [this, index, serial, peer, why] {
          if (Current(index, serial) && events_) events_->OnLinkRefused(index, peer, why);
        },
        Qt::QueuedConnection);
  };
}

void QtSocketControl::Refuse(int32 requestId) {
  auto it = pending_.find(requestId);
  if (it == pending_.end()) return;
  QObject::disconnect(it->second.socket, nullptr, &context_, nullptr);
  it->second.socket->abort();
  it->second.socket->deleteLater();
  pending_.erase(it);
}

bool QtSocketControl::SendData(int index, const std::string& bytes) {
  if (State(index) != kSocketConnected) return false;
  QTcpSocket* socket = Find(index)->socket;
  if (bytes.empty()) return true;
  socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  socket->flush();
  return true;
}

std::string QtSocketControl::GetData(int index) {
  Element* e = Find(index);
  if (!e) return std::string();
  std::string out;
  out.swap(e->received);
  return out;
}

void QtSocketControl::Close(int index) {
  if (Element* e = Find(index)) Release(*e);
}

void QtSocketControl::Release(Element& e) {
  if (QTcpSocket* socket = e.socket) {
    QObject::disconnect(socket, nullptr, &context_, nullptr);
    // A live connection may still send what was written, as disconnectFromHost waits for the write
    // buffer to empty. The deletion is connected before that call, which can emit disconnected at
    // once when nothing is left to send. The timer has the socket as its context, so it lapses if
    // the socket goes first.
    if (socket->state() == QAbstractSocket::ConnectedState) {
      QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
      QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
      });
      socket->disconnectFromHost();
    } else {
      socket->abort();
      socket->deleteLater();
    }
  }
  if (QTcpServer* server = e.server) {
    QObject::disconnect(server, nullptr, &context_, nullptr);
    server->close();
    server->deleteLater();
    // Finds the waiting peers by this serial, so it must run before the reset below.
    DropPendingOf(e.serial);
  }
  e.socket = nullptr;
  e.server = nullptr;
  e.serial = 0;
  e.peerClosed = false;
  e.failed = false;
  e.handshaking = false;
  e.tcpUp = false;
  e.alert = 0;
  e.dialled = false;
  e.heard = false;
  e.received.clear();
}

void QtSocketControl::DropPendingOf(std::uint64_t listenerSerial) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.listenerSerial != listenerSerial) {
      ++it;
      continue;
    }
    QObject::disconnect(it->second.socket, nullptr, &context_, nullptr);
    it->second.socket->abort();
    it->second.socket->deleteLater();
    it = pending_.erase(it);
  }
}

// The error event of a failure found inside an operation comes from the event
// loop like every other event.
void QtSocketControl::FailLater(int index, Element& e) {
  e.failed = true;
  // The slot holds no socket, yet takes a serial so that the queued call can recognise it. If
  // Close comes first, the serial is 0 by then and OnError is not sent.
  const std::uint64_t serial = e.serial = nextSerial_++;
  QMetaObject::invokeMethod(
      &context_,
      [this, index, serial] {
        if (Current(index, serial) && events_) events_->OnError(index);
      },
      Qt::QueuedConnection);
}

}  // namespace quorim
