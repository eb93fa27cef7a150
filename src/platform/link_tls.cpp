#include "platform/link_tls.h"

#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QSslCipher>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <algorithm>

#include "platform/peer_gate.h"

namespace quorim {
namespace {

constexpr const char* kSuite = "ECDHE-PSK-CHACHA20-POLY1305";
constexpr const char* kIdentity = "quorim club link 1";
constexpr const char* kKeyLabel = "quorim club link pre-shared key 1";

}  // namespace

// One peer of the listening socket until its handshake ends: a child of its
// socket, so it goes with it however the socket ends.
class HandshakeWatch : public QObject {
 public:
  HandshakeWatch(LinkTlsServer* server, QSslSocket* socket)
      : QObject(socket), server_(server), socket_(socket), peer_(PeerText(socket->peerAddress())) {
    QObject::connect(socket, &QSslSocket::encrypted, this, [this] { Finish(); });
    QObject::connect(
        socket, &QSslSocket::alertSent, this,
        [this](QSsl::AlertLevel level, QSsl::AlertType type, const QString&) { Alert(level, type); });
    QObject::connect(
        socket, &QSslSocket::alertReceived, this,
        [this](QSsl::AlertLevel level, QSsl::AlertType type, const QString&) { Alert(level, type); });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
      if (e == QAbstractSocket::SslHandshakeFailedError) failedHandshake_ = true;
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, this, [this] { Drop(); });
  }
  ~HandshakeWatch() override {
    if (!server_) return;
    server_->Forget(socket_);
    if (!finished_) server_->Report(peer_, Why());
  }
  HandshakeWatch(const HandshakeWatch&) = delete;
  HandshakeWatch& operator=(const HandshakeWatch&) = delete;

  void Detach() { server_ = nullptr; }
  void Started() { started_ = true; }
  void TimedOut() { timedOut_ = true; }

 private:
  void Alert(QSsl::AlertLevel level, QSsl::AlertType type) {
    if (level == QSsl::AlertLevel::Fatal && !alert_) alert_ = static_cast<int>(type) + 1;
  }
  LinkRefusal Why() const {
    if (alert_) return RefusalOfAlert(static_cast<QSsl::AlertType>(alert_ - 1));
    if (timedOut_) return LinkRefusal::NoHandshake;
    // No handshake record came first: the plain link, or nothing at all.
    if (!started_) return LinkRefusal::NotSecured;
    return failedHandshake_ ? LinkRefusal::Failed : LinkRefusal::NoHandshake;
  }
  // Its connection is the listening socket's now; the watch has done.
  void Finish() {
    finished_ = true;
    if (server_) server_->Forget(socket_);
    server_ = nullptr;
    deleteLater();
  }
  // Ended before its handshake: said from the event loop, after whatever the
  // server says of it in the same breath (its time-out comes after the
  // abort), and the socket is not kept.
  void Drop() {
    if (finished_ || dropped_) return;
    dropped_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (finished_) return;
          finished_ = true;
          if (server_) {
            server_->Forget(socket_);
            server_->Report(peer_, Why());
          }
          server_ = nullptr;
          socket_->deleteLater();
        },
        Qt::QueuedConnection);
  }

  LinkTlsServer* server_;
  QSslSocket* socket_;
  std::string peer_;
  bool started_ = false;
  bool timedOut_ = false;
  bool failedHandshake_ = false;
  bool finished_ = false;
  bool dropped_ = false;
  int alert_ = 0;  // the first fatal alert + 1; 0 none
};

bool LinkTlsAvailable() {
  return QSslSocket::supportsSsl() && !QSslCipher(QString::fromLatin1(kSuite)).isNull();
}

QByteArray LinkPreSharedKey(const std::string& clubKey) {
  const QByteArray key(clubKey.data(), static_cast<qsizetype>(clubKey.size()));
  return QMessageAuthenticationCode::hash(QByteArray(kKeyLabel), key, QCryptographicHash::Sha256);
}

QSslConfiguration LinkTlsConfiguration() {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setProtocol(QSsl::TlsV1_2);
  c.setCiphers({QSslCipher(QString::fromLatin1(kSuite))});
  // No certificates at all: the key is the proof.
  c.setPeerVerifyMode(QSslSocket::VerifyNone);
  c.setCaCertificates({});
  // Every connection makes its own handshake; nothing of it is kept.
  c.setSslOption(QSsl::SslOptionDisableSessionTickets, true);
  c.setSslOption(QSsl::SslOptionDisableSessionPersistence, true);
  return c;
}

void AnswerAsClient(QSslPreSharedKeyAuthenticator* question, const QByteArray& key) {
  question->setIdentity(kIdentity);
  question->setPreSharedKey(key);
}

void AnswerAsServer(QSslPreSharedKeyAuthenticator* question, const QByteArray& key) {
  // Another identity gets no key, and the handshake fails.
  if (question->identity() == kIdentity) question->setPreSharedKey(key);
}

LinkRefusal RefusalOfAlert(QSsl::AlertType alert) {
  switch (alert) {
    // The Finished message under another key does not decrypt; another
    // identity has no key.
    case QSsl::AlertType::BadRecordMac:
    case QSsl::AlertType::DecryptError:
    case QSsl::AlertType::UnknownPskIdentity:
      return LinkRefusal::WrongKey;
    // What a serving side sends a peer it does not let in.
    case QSsl::AlertType::AccessDenied:
      return LinkRefusal::NotAllowed;
    default:
      return LinkRefusal::Failed;
  }
}

LinkTlsServer::LinkTlsServer(const QByteArray& key, int handshakeMs, PeerFilter filter, PeerRefused refused)
    : filter_(std::move(filter)), refused_(std::move(refused)) {
  setSslConfiguration(LinkTlsConfiguration());
  setHandshakeTimeout(handshakeMs);
  // Handshakes under way count as pending here; the own bound is the lower.
  setMaxPendingConnections(static_cast<int>(4 * kMaxLinkHandshakes));
  // The authenticator lives only while the signal is delivered.
  QObject::connect(
      this, &QSslServer::preSharedKeyAuthenticationRequired, this,
      [key](QSslSocket*, QSslPreSharedKeyAuthenticator* question) { AnswerAsServer(question, key); },
      Qt::DirectConnection);
  QObject::connect(this, &QSslServer::startedEncryptionHandshake, this, [this](QSslSocket* socket) {
    if (HandshakeWatch* w = WatchOf(socket)) w->Started();
  });
  QObject::connect(this, &QSslServer::errorOccurred, this,
                   [this](QSslSocket* socket, QAbstractSocket::SocketError e) {
                     HandshakeWatch* w = WatchOf(socket);
                     if (w && e == QAbstractSocket::SocketTimeoutError) w->TimedOut();
                   });
}

LinkTlsServer::~LinkTlsServer() {
  // Peers still in their handshake go with the server, unreported.
  for (auto& [socket, watch] : watches_) watch->Detach();
  watches_.clear();
  arrivals_.clear();
}

HandshakeWatch* LinkTlsServer::WatchOf(QSslSocket* socket) const {
  auto it = watches_.find(socket);
  return it == watches_.end() ? nullptr : it->second;
}

void LinkTlsServer::Report(const std::string& peer, LinkRefusal why) const {
  if (refused_) refused_(peer, why);
}

void LinkTlsServer::Forget(QSslSocket* socket) {
  watches_.erase(socket);
  arrivals_.erase(std::remove(arrivals_.begin(), arrivals_.end(), socket), arrivals_.end());
}

void LinkTlsServer::incomingConnection(qintptr handle) {
  if (!LetIn(handle, filter_, refused_)) return;
  // The oldest handshake still under way gives way to the newest peer; it is
  // reported as not completed when its socket is gone. Its watch stays known
  // until then, so that a server gone first still detaches it.
  if (arrivals_.size() >= kMaxLinkHandshakes) {
    QSslSocket* oldest = arrivals_.front();
    arrivals_.erase(arrivals_.begin());
    oldest->abort();
  }
  QSslServer::incomingConnection(handle);
  // The socket the base class made for this peer is its newest child.
  const QList<QSslSocket*> children = findChildren<QSslSocket*>(Qt::FindDirectChildrenOnly);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->socketDescriptor() == handle && !watches_.count(*it)) {
      watches_[*it] = new HandshakeWatch(this, *it);
      arrivals_.push_back(*it);
      return;
    }
  }
}

}  // namespace quorim
