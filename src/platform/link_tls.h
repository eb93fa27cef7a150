#pragma once
// TLS of the club link over Qt's OpenSSL backend: TLS 1.2 with the
// pre-shared-key suite ECDHE-PSK-CHACHA20-POLY1305 and no certificates. Both
// ends prove the club key in the handshake's Finished messages; the ECDHE
// share gives each connection keys of its own. (Qt 6.4 offers no TLS 1.3
// pre-shared key on the client side, so 1.3 would need certificates.)
#include <QByteArray>
#include <QSslConfiguration>
#include <QSslServer>
#include <map>
#include <string>
#include <vector>

#include "core/socket_control.h"

class QSslPreSharedKeyAuthenticator;
class QSslSocket;

namespace quorim {

// A handshake that has not finished by then is given up.
inline constexpr int kLinkHandshakeMs = 5000;
// Handshakes under way at most: a newer peer drops the oldest, so that silent
// peers cannot keep a terminal's handshake waiting.
inline constexpr std::size_t kMaxLinkHandshakes = 16;

// OpenSSL is loaded and knows our suite.
bool LinkTlsAvailable();
// The pre-shared key of a club key: HMAC-SHA256 of a fixed label under it,
// so the text of the key itself never reaches the TLS library.
QByteArray LinkPreSharedKey(const std::string& clubKey);
QSslConfiguration LinkTlsConfiguration();
// The handshake asks for the key: the client names our identity, the server
// gives the key only for that identity.
void AnswerAsClient(QSslPreSharedKeyAuthenticator* question, const QByteArray& key);
void AnswerAsServer(QSslPreSharedKeyAuthenticator* question, const QByteArray& key);
// What a fatal alert of a failed handshake says about the peer.
LinkRefusal RefusalOfAlert(QSsl::AlertType alert);

class HandshakeWatch;

// A listening socket whose peers become pending connections only once their
// handshake with the club key is done. A peer outside the filter is turned
// away before its handshake; one that does not get through it is dropped and
// reported once, with its address and why.
class LinkTlsServer : public QSslServer {
 public:
  LinkTlsServer(const QByteArray& key, int handshakeMs, PeerFilter filter, PeerRefused refused);
  ~LinkTlsServer() override;
  LinkTlsServer(const LinkTlsServer&) = delete;
  LinkTlsServer& operator=(const LinkTlsServer&) = delete;

  // From the watch of a peer that ended before its handshake did.
  void Report(const std::string& peer, LinkRefusal why) const;
  void Forget(QSslSocket* socket);

 protected:
  void incomingConnection(qintptr handle) override;

 private:
  HandshakeWatch* WatchOf(QSslSocket* socket) const;

  PeerFilter filter_;
  PeerRefused refused_;
  std::map<QSslSocket*, HandshakeWatch*> watches_;
  // The sockets of watches_ under the bound, oldest first: one that gave way
  // to a newer peer is in watches_ only, until its socket is gone.
  std::vector<QSslSocket*> arrivals_;
};

}  // namespace quorim
