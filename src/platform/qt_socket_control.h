#pragma once
// The socket set over Qt Network. Every Qt signal is taken queued, so events
// reach the listener from the event loop (also inside modal dialogs and
// waiting requests) and never from inside an operation. With a club key the
// set speaks TLS (platform/link_tls.h): a dialled connection is connected
// only once its handshake is done, and a listening socket hands on only
// peers whose handshake is done.
#include <QByteArray>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/socket_control.h"

class QHostAddress;
class QSslSocket;
class QTcpServer;
class QTcpSocket;

namespace quorim {

class QtSocketControl : public SocketControl {
 public:
  QtSocketControl();
  ~QtSocketControl() override;
  QtSocketControl(const QtSocketControl&) = delete;
  QtSocketControl& operator=(const QtSocketControl&) = delete;

  void SetLinkKey(const std::string& key) override;
  void SetPeerFilter(PeerFilter filter) override { filter_ = std::move(filter); }
  void SetEvents(SocketEvents* events) override;
  int Load() override;
  void Unload(int index) override;
  bool Exists(int index) const override;

  void SetRemoteHost(int index, const std::string& host) override;
  std::string RemoteHost(int index) const override;
  void SetRemotePort(int index, int32 port) override;
  int32 RemotePort(int index) const override;
  void SetLocalPort(int index, int32 port) override;
  int32 LocalPort(int index) const override;
  int16 State(int index) const override;

  bool Connect(int index) override;
  bool Listen(int index) override;
  bool Accept(int index, int32 requestId) override;
  void Refuse(int32 requestId) override;
  std::string PendingPeer(int32 requestId) const override;
  bool SendData(int index, const std::string& bytes) override;
  std::string GetData(int index) override;
  void Close(int index) override;

  // Listen binds this address; empty (the default) is every interface.
  void SetListenAddress(const std::string& address) { listenAddress_ = address; }

  // How long a TLS handshake may take, dialled or accepted (tests shorten it).
  void SetHandshakeTimeout(int ms) { handshakeMs_ = ms; }

  // Connection requests that no element has taken yet.
  int PendingRequests() const { return static_cast<int>(pending_.size()); }

 private:
  struct Element {
    std::string remoteHost;
    int32 remotePort = 0;
    int32 localPort = 0;
    QTcpSocket* socket = nullptr;  // client or accepted connection
    QTcpServer* server = nullptr;  // listening
    std::uint64_t serial = 0;      // of what socket/server holds now
    bool peerClosed = false;
    bool failed = false;
    // A dialled TLS connection until its handshake is done: TCP may be up
    // (tcpUp), but it is not connected yet.
    bool handshaking = false;
    bool tcpUp = false;
    int alert = 0;         // first fatal alert received in the handshake + 1; 0 none
    bool dialled = false;  // a connection we made, not one accepted
    bool heard = false;    // bytes have come on it
    std::string received;
  };
  struct Pending {
    QTcpSocket* socket = nullptr;
    std::string peer;  // as it arrived: a peer that resets has none after
    std::uint64_t serial = 0;
    std::uint64_t listenerSerial = 0;  // the listening socket it came in on
  };
  static constexpr std::size_t kMaxPending = 64;  // unaccepted peers kept at most

  Element* Find(int index);
  const Element* Find(int index) const;
  // The element whose socket or server carries serial, if it still does.
  Element* Current(int index, std::uint64_t serial);
  void Release(Element& e);
  void DropPendingOf(std::uint64_t listenerSerial);
  void Attach(int index, Element& e, QTcpSocket* socket);
  void FailLater(int index, Element& e);

  bool ConnectSecured(int index, Element& e);
  bool ListenSecured(int index, Element& e, const QHostAddress& address);
  void AttachDialling(int index, Element& e, QSslSocket* socket);
  void HandshakeTcpUp(int index, std::uint64_t serial);
  void HandshakeDone(int index, std::uint64_t serial);
  // A dialled handshake under way that failed: Refused.
  void HandshakeFailed(int index, std::uint64_t serial, LinkRefusal why);
  // The connection goes, then the refusal with the peer dialled and the error
  // event; the element stays failed until Close.
  void Refused(int index, std::uint64_t serial, Element& e, LinkRefusal why);
  // The peer a dialled element names, "host:port".
  static std::string DialledPeer(const Element& e);
  void RefuseLater(int index, Element& e, const std::string& peer, LinkRefusal why);
  // The door of the listening sockets: the filter as set now, and a refused
  // peer told from the event loop while this listening socket is there.
  PeerFilter Door() const;
  PeerRefused RefusedAt(int index, std::uint64_t serial);

  void TakeBytes(int index, std::uint64_t serial);
  void SocketConnected(int index, std::uint64_t serial);
  void SocketDisconnected(int index, std::uint64_t serial);
  void SocketFailed(int index, std::uint64_t serial, int qtError);
  void IncomingConnections(int index, std::uint64_t serial);
  void DropPending(int32 requestId, std::uint64_t serial);

  QObject context_;  // receiver of every queued signal; dies with the control
  SocketEvents* events_ = nullptr;
  std::map<int, Element> elements_;
  std::map<int32, Pending> pending_;
  std::uint64_t nextSerial_ = 1;
  int32 nextRequestId_ = 1;
  std::string listenAddress_;
  QByteArray linkKey_;  // the pre-shared key; empty: the plain link
  PeerFilter filter_;
  bool secured_ = false;
  int handshakeMs_;
};

}  // namespace quorim
