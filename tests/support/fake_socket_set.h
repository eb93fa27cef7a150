#pragma once
// The board screen's socket set without a network: WS 0 listens, peers ask
// for connections from an address, send bytes and close; what the terminal
// sends on each element is recorded.
#include <map>
#include <string>
#include <vector>

#include "core/socket_control.h"

namespace quorim::testing {

class FakeSocketSet : public SocketControl {
 public:
  struct Element {
    int16 state = kSocketClosed;
    std::string peer;     // address of the accepted peer
    std::string pending;  // bytes waiting for GetData
    std::vector<std::string> sent;
    int32 localPort = 0;
  };
  std::map<int, Element> elements{{0, Element{}}};
  std::vector<int32> refused;
  std::vector<std::string> turnedAway;  // peers the filter kept out
  bool listening = false;
  std::string linkKey;      // as the serving side last set it
  std::string keyAtListen;  // the key in force when WS 0 began to listen

  // A peer at this address asks for a connection; returns the element it got
  // (0 when it was not accepted or was closed at once).
  int Arrive(const std::string& address) {
    if (filter_ && !filter_(address)) {
      turnedAway.push_back(address);
      if (events_) events_->OnLinkRefused(0, address, LinkRefusal::NotAllowed);
      return 0;
    }
    const int32 id = nextRequest_++;
    requests_[id] = address;
    if (events_) events_->OnConnectionRequest(0, id);
    for (auto& [index, e] : elements)
      if (index > 0 && e.peer == address && e.state == kSocketConnected && acceptedRequest_[index] == id)
        return index;
    return 0;
  }
  void Send(int index, const std::string& bytes) {
    elements[index].pending += bytes;
    if (events_) events_->OnDataArrival(index, static_cast<int32>(elements[index].pending.size()));
  }
  // A peer whose secured link failed before it could ask for a connection.
  void RefuseLink(const std::string& address, LinkRefusal why) {
    if (events_) events_->OnLinkRefused(0, address, why);
  }
  void PeerClose(int index) {
    elements[index].state = kSocketPeerClosed;
    if (events_) events_->OnClose(index);
  }
  // Everything the terminal sent on the element, joined.
  std::string Sent(int index) {
    std::string all;
    for (const std::string& s : elements[index].sent) all += s;
    return all;
  }
  void ClearSent() {
    for (auto& [index, e] : elements) e.sent.clear();
  }

  void SetLinkKey(const std::string& key) override { linkKey = key; }
  void SetPeerFilter(PeerFilter filter) override { filter_ = std::move(filter); }
  void SetEvents(SocketEvents* events) override { events_ = events; }
  int Load() override {
    int index = 1;
    while (elements.count(index)) ++index;
    elements[index];
    return index;
  }
  void Unload(int index) override {
    if (index > 0) elements.erase(index);
  }
  bool Exists(int index) const override { return elements.count(index) != 0; }
  void SetRemoteHost(int, const std::string&) override {}
  std::string RemoteHost(int index) const override {
    auto it = elements.find(index);
    return it == elements.end() ? std::string() : it->second.peer;
  }
  void SetRemotePort(int, int32) override {}
  int32 RemotePort(int) const override { return 0; }
  void SetLocalPort(int index, int32 port) override { elements[index].localPort = port; }
  int32 LocalPort(int index) const override {
    auto it = elements.find(index);
    return it == elements.end() ? 0 : it->second.localPort;
  }
  int16 State(int index) const override {
    auto it = elements.find(index);
    return it == elements.end() ? kSocketClosed : it->second.state;
  }
  bool Connect(int) override { return false; }
  bool Listen(int index) override {
    if (index != 0) return false;
    listening = true;
    keyAtListen = linkKey;
    elements[0].state = kSocketListening;
    return true;
  }
  bool Accept(int index, int32 requestId) override {
    auto it = requests_.find(requestId);
    if (it == requests_.end() || !elements.count(index) || elements[index].state != kSocketClosed)
      return false;
    Element& e = elements[index];
    e.state = kSocketConnected;
    e.peer = it->second;
    e.pending.clear();
    acceptedRequest_[index] = requestId;
    requests_.erase(it);
    return true;
  }
  std::string PendingPeer(int32 requestId) const override {
    auto it = requests_.find(requestId);
    return it == requests_.end() ? std::string() : it->second;
  }
  void Refuse(int32 requestId) override {
    refused.push_back(requestId);
    requests_.erase(requestId);
  }
  bool SendData(int index, const std::string& bytes) override {
    auto it = elements.find(index);
    if (it == elements.end() || it->second.state != kSocketConnected) return false;
    it->second.sent.push_back(bytes);
    return true;
  }
  std::string GetData(int index) override {
    std::string out;
    out.swap(elements[index].pending);
    return out;
  }
  void Close(int index) override {
    auto it = elements.find(index);
    if (it == elements.end()) return;
    it->second.state = kSocketClosed;
    it->second.pending.clear();
    if (index == 0) listening = false;
  }

 private:
  SocketEvents* events_ = nullptr;
  PeerFilter filter_;
  int32 nextRequest_ = 1;
  std::map<int32, std::string> requests_;
  std::map<int, int32> acceptedRequest_;
};

}  // namespace quorim::testing
