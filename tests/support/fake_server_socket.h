#pragma once
// The client's server socket without a network: records what the terminal
// sends and lets a test play the server's side (connect, bytes, close, error)
// as events arriving on WS 0.
#include <functional>
#include <string>
#include <vector>

#include "core/socket_control.h"

namespace quorim::testing {

class FakeServerSocket : public SocketControl {
 public:
  std::vector<std::string> sent;
  std::string host;
  int32 port = 0;
  int connects = 0, closes = 0;
  int16 state = kSocketClosed;
  std::string pending;       // bytes waiting for GetData
  std::string linkKey;       // as the link last set it
  std::string keyAtConnect;  // the key in force at the last Connect
  // Called with each message sent, e.g. to have an answer arrive later.
  std::function<void(const std::string&)> onSend;

  // The server's side.
  void Accept() {
    state = kSocketConnected;
    if (events_) events_->OnConnect(0);
  }
  void Deliver(const std::string& bytes) {
    pending += bytes;
    if (events_) events_->OnDataArrival(0, static_cast<int32>(pending.size()));
  }
  void PeerClose() {
    state = kSocketPeerClosed;
    if (events_) events_->OnClose(0);
  }
  void Fail() {
    state = kSocketError;
    if (events_) events_->OnError(0);
  }
  // The secured link could not be set up: the refusal, then the error.
  void RefuseLink(LinkRefusal why) {
    if (events_) events_->OnLinkRefused(0, host + ":" + std::to_string(port), why);
    Fail();
  }

  void SetLinkKey(const std::string& key) override { linkKey = key; }

  void SetPeerFilter(PeerFilter) override {}
  void SetEvents(SocketEvents* events) override { events_ = events; }
  int Load() override { return -1; }
  void Unload(int) override {}
  bool Exists(int index) const override { return index == 0; }
  void SetRemoteHost(int, const std::string& h) override { host = h; }
  std::string RemoteHost(int) const override { return host; }
  void SetRemotePort(int, int32 p) override { port = p; }
  int32 RemotePort(int) const override { return port; }
  void SetLocalPort(int, int32) override {}
  int32 LocalPort(int) const override { return 0; }
  int16 State(int) const override { return state; }
  bool Connect(int) override {
    ++connects;
    keyAtConnect = linkKey;
    state = kSocketConnecting;
    return true;
  }
  bool Listen(int) override { return false; }
  bool Accept(int, int32) override { return false; }
  bool SendData(int, const std::string& bytes) override {
    if (state != kSocketConnected) return false;
    sent.push_back(bytes);
    if (onSend) onSend(bytes);
    return true;
  }
  std::string GetData(int) override {
    std::string out;
    out.swap(pending);
    return out;
  }
  void Close(int) override {
    ++closes;
    state = kSocketClosed;
  }

 private:
  SocketEvents* events_ = nullptr;
};

}  // namespace quorim::testing
