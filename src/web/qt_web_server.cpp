/*
 * Serves the site over Qt, but decides on each connection before Qt sees it. Gate turns a
 * descriptor into a socket and gives it to QtWebServer::Accept, which registers an id and lets
 * Examine peek at the head until the site has a verdict. A refused socket gets its response from
 * Refuse; a passed one goes back through Gate to HttpSide, whose handleRequest ends in Answer.
 * Live streams are listed in live_, which Broadcast writes to, also for the one-second pulse. Qt
 * signals and timers drive it all without a lock, so calls belong on the event loop's thread.
 */
#include "web/qt_web_server.h"

#include <sys/socket.h>

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <map>
#include <set>

#include "web/request_head.h"

namespace quorim {
namespace {

constexpr int kHeadMs = 10000;                  // a request's head must be whole by then
constexpr int kAnswerMs = 30000;                // an answered connection must be gone by then
constexpr int kLingerMs = 2000;                 // what a refused peer still sends is dropped this long
constexpr qint64 kMaxBehindBytes = 256 * 1024;  // a live stream further behind is dropped
constexpr const char* kPassed = "quorimWebPassed";

const char* MethodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get:
      return "GET";
    case QHttpServerRequest::Method::Head:
      return "HEAD";
    case QHttpServerRequest::Method::Post:
      return "POST";
    default:
      return "OTHER";
  }
}

class QtWebServer;

// Accepts connections but keeps them until their head has been read.
class Gate final : public QTcpServer {
 public:
  explicit Gate(QtWebServer& owner) : owner_(owner) {}
  // addPendingConnection is protected in QTcpServer; this opens it to the owner.
  void Hand(QTcpSocket* socket) { addPendingConnection(socket); }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  QtWebServer& owner_;
};

class HttpSide final : public QAbstractHttpServer {
 public:
  explicit HttpSide(QtWebServer& owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override { socket->abort(); }

 private:
  QtWebServer& owner_;
};

class QtWebServer final : public WebServer {
 public:
  explicit QtWebServer(WebSite& site) : site_(site), http_(std::make_unique<HttpSide>(*this)) {
    pulse_.setInterval(1000);
    QObject::connect(&pulse_, &QTimer::timeout, &context_, [this] {
      const std::string bytes = site_.Pulse();
      if (!bytes.empty()) Broadcast(bytes);
    });
  }
  // Deleting the HTTP side destroys the sockets, and each registered one runs Forget, which calls
  // site_.Closed, so the site must outlive this object.
  ~QtWebServer() override {
    pulse_.stop();
    http_.reset();  // the gate and every socket with it, while the maps still stand
  }

  bool Listen(const std::string& address, int port, std::string& error) override {
    const QHostAddress host =
        address.empty() ? QHostAddress(QHostAddress::Any) : QHostAddress(QString::fromStdString(address));
    if (host.isNull()) {
      error = "\"" + address + "\" is geen IP-adres";
      return false;
    }
    // Held by the unique_ptr until listening succeeds, so a failed start deletes the gate and
    // leaves gate_ as it was.
    auto gate = std::make_unique<Gate>(*this);
    if (port < 0 || port > 65535 || !gate->listen(host, static_cast<quint16>(port))) {
      error = gate->errorString().toStdString();
      return false;
    }
    gate_ = gate.release();
    http_->bind(gate_);  // the HTTP side owns it from now on
    pulse_.start();
    return true;
  }

  int Port() const override { return gate_ ? gate_->serverPort() : 0; }

  void Broadcast(const std::string& bytes) override {
    // A copy, because Drop erases from live_ during the loop.
    const std::set<std::uint64_t> live = live_;
    for (std::uint64_t id : live) {
      QTcpSocket* socket = SocketOf(id);
      if (!socket) continue;
      // A peer that reads too slowly would make the unsent bytes grow with every notice. Exactly
      // 262144 waiting bytes still pass; one more drops the stream.
      if (socket->bytesToWrite() > kMaxBehindBytes) {
        Drop(id);
      } else {
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
      }
    }
  }

  void Accept(QTcpSocket* socket) {
    if (!site_.PeerAllowed(socket->peerAddress().toString().toStdString())) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    const std::uint64_t id = nextId_++;
    sockets_[socket] = id;
    ids_[id] = socket;
    // However a connection ends, disconnected schedules the deletion and destroyed runs Forget, so
    // sockets_ and ids_ are cleaned in one place.
    QObject::connect(socket, &QObject::destroyed, &context_, [this, socket] { Forget(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (const std::uint64_t drop = site_.Opened(id, false)) Drop(drop);
    // Limits what a peer can make the socket buffer to the same 8192 bytes that Examine looks at.
    socket->setReadBufferSize(static_cast<qint64>(kMaxHeadBytes));
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Examine(socket); });
    // With the socket as context the timer dies with it, so the lambda never sees a deleted
    // pointer. The property is set for refused heads too; those end by their linger timer.
    QTimer::singleShot(kHeadMs, socket, [socket] {
      if (!socket->property(kPassed).toBool()) socket->abort();
    });
    QTimer::singleShot(kAnswerMs, socket, [this, socket] {
      if (!IsLive(socket)) socket->abort();
    });
    Examine(socket);
  }

  void Answer(const QHttpServerRequest& request, QTcpSocket* socket) {
    const std::string path = request.url().path(QUrl::FullyEncoded).toStdString();
    const WebReply reply = site_.Answer(MethodName(request.method()), path);
    socket->write(reply.bytes.data(), static_cast<qint64>(reply.bytes.size()));
    const auto found = sockets_.find(socket);
    if (!reply.live || found == sockets_.end()) {
      // Closes only after the pending bytes are sent, so the reply is not cut short.
      socket->disconnectFromHost();
      return;
    }
    // A stream only sends: what its peer still sends is not another request.
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    // Joins the live set after the stream's head was queued, so no broadcast can get ahead of it.
    live_.insert(found->second);
    if (const std::uint64_t drop = site_.Opened(found->second, true)) Drop(drop);
  }

 private:
  QTcpSocket* SocketOf(std::uint64_t id) const {
    const auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.data();
  }
  bool IsLive(QTcpSocket* socket) const {
    const auto it = sockets_.find(socket);
    return it != sockets_.end() && live_.count(it->second) > 0;
  }

  // Runs from destroyed, when only the QObject part of the socket is left: the pointer is a key
  // here and must not be dereferenced.
  void Forget(QTcpSocket* socket) {
    const auto it = sockets_.find(socket);
    if (it == sockets_.end()) return;
    site_.Closed(it->second);
    live_.erase(it->second);
    ids_.erase(it->second);
    sockets_.erase(it);
  }

  // Leaves live_ at once, so no broadcast writes to it any more, while the maps wait for Forget,
  // which reports the id to Closed a second time.
  void Drop(std::uint64_t id) {
    if (QTcpSocket* socket = SocketOf(id)) {
      site_.Closed(id);
      live_.erase(id);
      socket->abort();
      socket->deleteLater();
    }
  }

  void Examine(QTcpSocket* socket) {
    // peek leaves the bytes in the socket, so each arrival is judged from the first byte and Qt
    // later reads the same head in full.
    const QByteArray head = socket->peek(static_cast<qint64>(kMaxHeadBytes));
    const HeadVerdict verdict =
        site_.CheckHead(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
    if (verdict.state == HeadVerdict::Incomplete) return;
    socket->setProperty(kPassed, true);
    // Must come before the signal raised below, which would otherwise run Examine again on a
    // socket already handed to Qt.
    QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
    if (verdict.state == HeadVerdict::Refused) return Refuse(socket, verdict.refusal);
    // The arrival of these bytes was signalled before the handover; without the repeated signal a
    // request that is already complete could wait until its timeout.
    gate_->Hand(socket);
    // Qt reads the head that is already here.
    Q_EMIT socket->readyRead();
  }

  // The refusal, then the end of our side of the connection; what the peer
  // still sends is read and dropped for a moment, so that closing does not
  // reset the connection before the peer has read why.
  void Refuse(QTcpSocket* socket, const std::string& bytes) {
    socket->setReadBufferSize(0);
    socket->readAll();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    // Half-closes only when nothing waits in Qt's buffer, since shutdown would cut off the rest of
    // the refusal. It runs after each write and once directly, for a flush that already sent
    // everything.
    auto endOurSide = [socket] {
      if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
        ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, endOurSide);
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->flush();
    endOurSide();
    QTimer::singleShot(kLingerMs, socket, [socket] { socket->abort(); });
  }

  WebSite& site_;
  std::map<QTcpSocket*, std::uint64_t> sockets_;
  std::map<std::uint64_t, QPointer<QTcpSocket>> ids_;
  std::set<std::uint64_t> live_;
  // Starts at 1 because 0 means "none" in what Opened returns.
  std::uint64_t nextId_ = 1;
  QObject context_;  // the receiver of our own connections
  QTimer pulse_;
  Gate* gate_ = nullptr;  // owned by the HTTP side once listening
  std::unique_ptr<HttpSide> http_;
};

// QTcpServer's own version would queue the socket at once; this one lets Accept judge it first.
void Gate::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  owner_.Accept(socket);
}

bool HttpSide::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  owner_.Answer(request, socket);
  return true;
}

}  // namespace

std::unique_ptr<WebServer> MakeQtWebServer(WebSite& site) { return std::make_unique<QtWebServer>(site); }

}  // namespace quorim
