#pragma once
// Records the events of a socket set in order; a hook may act inside an event,
// as the terminal's handlers do.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/socket_control.h"

namespace quorim::testing {

enum class Ev { Connect, Data, Close, Error, Request, Refused };

struct SocketEvent {
  Ev kind;
  int index;
  int32 value = 0;  // byte count, request id or the LinkRefusal
};

class SocketRecorder : public SocketEvents {
 public:
  std::vector<SocketEvent> events;
  std::vector<std::string> refusedPeers;  // of the refusals, in order
  std::function<void(const SocketEvent&)> hook;

  void OnConnect(int index) override { Add({Ev::Connect, index}); }
  void OnDataArrival(int index, int32 bytesTotal) override { Add({Ev::Data, index, bytesTotal}); }
  void OnClose(int index) override { Add({Ev::Close, index}); }
  void OnError(int index) override { Add({Ev::Error, index}); }
  void OnConnectionRequest(int index, int32 requestId) override { Add({Ev::Request, index, requestId}); }
  void OnLinkRefused(int index, const std::string& peer, LinkRefusal why) override {
    refusedPeers.push_back(peer);
    Add({Ev::Refused, index, static_cast<int32>(why)});
  }

  int Count(Ev kind, int index = -1) const {
    int n = 0;
    for (const SocketEvent& e : events) n += e.kind == kind && (index < 0 || e.index == index);
    return n;
  }
  const SocketEvent* Last(Ev kind) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }

 private:
  void Add(const SocketEvent& e) {
    events.push_back(e);
    if (hook) hook(e);
  }
};

inline bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

// Lets queued events run without waiting for anything in particular.
inline void Spin() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A port nobody listens on.
inline int32 FreePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

inline std::string AllByteValues() {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  return all;
}

inline std::string Str(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }
inline QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Reads from a raw peer until n bytes came or the wait ran out.
inline std::string ReadAtLeast(QTcpSocket& peer, std::size_t n) {
  std::string got;
  WaitFor([&] {
    got += Str(peer.readAll());
    return got.size() >= n;
  });
  return got;
}

// Writes and pushes the bytes into the kernel before the set can read them.
inline void WriteNow(QTcpSocket& peer, const std::string& bytes) {
  peer.write(Bytes(bytes));
  peer.flush();
  peer.waitForBytesWritten(1000);
}

}  // namespace quorim::testing
