#pragma once
// The socket set as the program hands it out: element 0 takes its host and
// ports at once, but the set over Qt Network (the socket module) is made only
// when a socket is really used (Load, Connect, Listen), so a terminal that
// never connects nor serves loads no network library. Until then every
// element but 0 is missing and element 0 is closed. When the module cannot be
// loaded the attempt fails as a network problem does: State 9 and the error
// event.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "core/socket_control.h"

namespace quorim {

class DeferredSocketControl : public SocketControl {
 public:
  // Makes the real set; the default loads the socket module. Null: no network.
  using Maker = std::function<std::unique_ptr<SocketControl>()>;
  static std::unique_ptr<SocketControl> FromModule();

  explicit DeferredSocketControl(Maker make = &DeferredSocketControl::FromModule);
  ~DeferredSocketControl() override;

  void SetLinkKey(const std::string& key) override;
  void SetPeerFilter(PeerFilter filter) override;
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

  bool Made() const { return made_; }

 private:
  // The real set with element 0 as set so far; null when there is none.
  SocketControl* Real();
  // Connect or Listen on element 0 without a real set: fails as the network would.
  bool FailWithoutNetwork();

  QObject context_;  // the error event of a missing network comes from the event loop
  Maker make_;
  bool made_ = false;
  std::unique_ptr<SocketControl> real_;
  SocketEvents* events_ = nullptr;
  std::string linkKey_;
  PeerFilter filter_;
  std::string remoteHost_;
  int32 remotePort_ = 0;
  int32 localPort_ = 0;
  bool failed_ = false;  // element 0, when there is no network at all
};

}  // namespace quorim
