// The listening socket and accepted connections of the set against raw Qt
// peers over loopback, with handlers that act inside the events.
#include <gtest/gtest.h>

#include "platform/qt_socket_control.h"
#include "platform/socket_recorder.h"

namespace quorim {
namespace {

using testing::AllByteValues;
using testing::Ev;
using testing::ReadAtLeast;
using testing::SocketEvent;
using testing::SocketRecorder;
using testing::Spin;
using testing::WaitFor;
using testing::WriteNow;

// Plays the serving side: element 0 listens, raw QTcpSocket peers dial in, and each request
// arrives as an event carrying an id that Accept turns into a connection on another element. Until
// then the request is only held, and it is lost when the peer leaves or the listener closes. Some
// tests accept from the test body, others from the recorder's hook, so the set is also called
// while it is still delivering an event.
class ListeningSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sockets_.SetEvents(&events_);
    sockets_.SetLocalPort(0, 0);
    ASSERT_TRUE(sockets_.Listen(0));
    ASSERT_EQ(sockets_.State(0), kSocketListening);
    // Listening was asked for on port 0, so LocalPort now gives the port the system really chose.
    port_ = static_cast<quint16>(sockets_.LocalPort(0));
    ASSERT_NE(port_, 0);
  }

  // The system completes the connection by itself, so the peer can be connected on return although
  // the set has not yet reported a request.
  std::unique_ptr<QTcpSocket> Dial() {
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(QHostAddress::LocalHost, port_);
    EXPECT_TRUE(peer->waitForConnected(5000));
    return peer;
  }

  // Accepts every request into the lowest closed element above 0, loading a
  // new one when none is free, as the serving side does.
  void AcceptIntoFreeElements() {
    events_.hook = [this](const SocketEvent& e) {
      if (e.kind != Ev::Request) return;
      int i = 1;
      while (sockets_.Exists(i) && sockets_.State(i) != kSocketClosed) ++i;
      // The search ended on a missing index, which is the lowest free one, so Load returns that
      // same number.
      if (!sockets_.Exists(i)) i = sockets_.Load();
      sockets_.SetLocalPort(i, 0);
      // A failed accept is stored as -1: waits on the size of accepted_ still end, and the index
      // check after them shows the failure.
      accepted_.push_back(sockets_.Accept(i, e.value) ? i : -1);
    };
  }

  QtSocketControl sockets_;
  SocketRecorder events_;
  quint16 port_ = 0;
  std::vector<int> accepted_;
};

TEST_F(ListeningSocketTest, RequestIsHeldUntilAcceptedOnALoadedElement) {
  auto peer = Dial();
  WriteNow(*peer, "T0000ABCD");  // sent before the accept
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Request) == 1; }));
  // Copied, because later events may make the vector grow and move its elements, which would leave
  // the pointer from Last dangling.
  const SocketEvent request = *events_.Last(Ev::Request);
  EXPECT_EQ(request.index, 0);
  EXPECT_EQ(sockets_.PendingRequests(), 1);
  Spin();
  EXPECT_EQ(events_.Count(Ev::Data), 0) << "nothing arrives before the accept";

  const int i = sockets_.Load();
  EXPECT_EQ(i, 1);
  sockets_.SetLocalPort(i, 0);
  ASSERT_TRUE(sockets_.Accept(i, request.value));
  EXPECT_EQ(sockets_.State(i), kSocketConnected);
  EXPECT_EQ(sockets_.State(0), kSocketListening);
  // The accepted element reports the listener's port, although its own local port was set to 0
  // before.
  EXPECT_EQ(sockets_.LocalPort(i), port_);
  EXPECT_EQ(sockets_.RemotePort(i), peer->localPort());
  EXPECT_EQ(sockets_.PendingRequests(), 0);
  // A freshly loaded element could take a connection, so the refusal is due to the used id alone.
  EXPECT_FALSE(sockets_.Accept(sockets_.Load(), request.value)) << "already taken";

  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Data, i) == 1; }));
  EXPECT_EQ(events_.Last(Ev::Data)->value, 9);
  EXPECT_EQ(sockets_.GetData(i), "T0000ABCD");

  // 257 bytes: the one letter and then each byte value once.
  const std::string reply = "t" + AllByteValues();
  ASSERT_TRUE(sockets_.SendData(i, reply));
  EXPECT_EQ(ReadAtLeast(*peer, reply.size()), reply);

  peer->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Close, i) == 1; }));
  EXPECT_EQ(sockets_.State(i), kSocketPeerClosed) << "not reusable until closed";
  EXPECT_EQ(sockets_.State(0), kSocketListening);
  EXPECT_EQ(events_.Count(Ev::Error), 0);
}

TEST_F(ListeningSocketTest, ConnectionsAcceptedInsideTheEventKeepTheirOwnBytes) {
  AcceptIntoFreeElements();
  auto a = Dial();
  ASSERT_TRUE(WaitFor([&] { return accepted_.size() == 1; }));
  auto b = Dial();
  ASSERT_TRUE(WaitFor([&] { return accepted_.size() == 2; }));
  // Element 1 was still connected when the second request came, so the search went on to 2.
  EXPECT_EQ(accepted_, (std::vector<int>{1, 2}));

  WriteNow(*a, "from a");
  WriteNow(*b, std::string("from b\0\xe9", 8));
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Data, 1) >= 1 && events_.Count(Ev::Data, 2) >= 1; }));
  EXPECT_EQ(sockets_.GetData(1), "from a");
  EXPECT_EQ(sockets_.GetData(2), std::string("from b\0\xe9", 8));
  ASSERT_TRUE(sockets_.SendData(2, "to b"));
  EXPECT_EQ(ReadAtLeast(*b, 4), "to b");

  // A closed element is taken again before a new one is loaded.
  a->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Close, 1) == 1; }));
  // The peer's leaving does not free the element; only after this Close does the hook's search
  // find it closed and take it again.
  sockets_.Close(1);
  auto c = Dial();
  ASSERT_TRUE(WaitFor([&] { return accepted_.size() == 3; }));
  EXPECT_EQ(accepted_.back(), 1);
  EXPECT_EQ(sockets_.State(1), kSocketConnected);
  EXPECT_FALSE(sockets_.Exists(3));
}

TEST_F(ListeningSocketTest, HandlersMayCloseOrUnloadTheirElement) {
  AcceptIntoFreeElements();
  // Keeps a copy of the accepting hook, since the next statement replaces it; the new hook calls
  // the copy first and so still serves requests.
  auto serveAndClose = events_.hook;
  events_.hook = [&](const SocketEvent& e) {
    serveAndClose(e);
    if (e.kind == Ev::Data && e.index == 1) {
      // Reads, answers and closes inside the data event. The echo must still arrive, as Close
      // sends out what was written before it.
      sockets_.SendData(1, sockets_.GetData(1));
      sockets_.Close(1);
    }
    // Removes the element while its own close event is being delivered, so the set must not touch
    // it after the handler returns.
    if (e.kind == Ev::Close) sockets_.Unload(e.index);
  };
  auto echo = Dial();
  ASSERT_TRUE(WaitFor([&] { return accepted_.size() == 1; }));
  WriteNow(*echo, "ping");
  EXPECT_EQ(ReadAtLeast(*echo, 4), "ping");
  ASSERT_TRUE(WaitFor([&] { return echo->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(sockets_.State(1), kSocketClosed);

  auto gone = Dial();
  ASSERT_TRUE(WaitFor([&] { return accepted_.size() == 2; }));
  // The first connection closed element 1 without unloading it, so it is taken again.
  EXPECT_EQ(accepted_.back(), 1);
  gone->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return !sockets_.Exists(1); }));
  Spin();
  EXPECT_EQ(sockets_.State(0), kSocketListening);
}

TEST_F(ListeningSocketTest, UnacceptedRequestsAreDroppedWhenThePeerLeavesOrTheListenerCloses) {
  auto leaving = Dial();
  ASSERT_TRUE(WaitFor([&] { return sockets_.PendingRequests() == 1; }));
  const int32 id = events_.Last(Ev::Request)->value;
  leaving->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return sockets_.PendingRequests() == 0; }));
  EXPECT_FALSE(sockets_.Accept(sockets_.Load(), id));

  auto waiting = Dial();
  ASSERT_TRUE(WaitFor([&] { return sockets_.PendingRequests() == 1; }));
  // Ids are not handed out again at once; otherwise a handler holding the old id could accept the
  // wrong peer.
  EXPECT_NE(events_.Last(Ev::Request)->value, id);
  sockets_.Close(0);
  EXPECT_EQ(sockets_.State(0), kSocketClosed);
  EXPECT_EQ(sockets_.PendingRequests(), 0);
  ASSERT_TRUE(WaitFor([&] { return waiting->state() == QAbstractSocket::UnconnectedState; }));

  // Dials the old port to show that Close ended the listening itself and did not just drop the
  // held request.
  QTcpSocket refused;
  refused.connectToHost(QHostAddress::LocalHost, port_);
  EXPECT_FALSE(refused.waitForConnected(5000));
  Spin();
  // One request each from the two peers that got through, and none from the refused dial.
  EXPECT_EQ(events_.Count(Ev::Request), 2);
  EXPECT_EQ(events_.Count(Ev::Error), 0);
}

TEST(ListenFailureTest, PortInUseOrOutOfRangeIsTheErrorEvent) {
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
  // The port held by the other server, and the values just outside 0 to 65535. Cut to 16 bits,
  // 65536 would become 0, which asks for any free port, and Listen would wrongly succeed.
  for (int32 port : {static_cast<int32>(taken.serverPort()), -1, 65536}) {
    QtSocketControl sockets;
    SocketRecorder events;
    sockets.SetEvents(&events);
    sockets.SetLocalPort(0, port);
    EXPECT_TRUE(sockets.Listen(0)) << port;
    EXPECT_TRUE(events.events.empty()) << port;
    ASSERT_TRUE(WaitFor([&] { return events.Count(Ev::Error, 0) == 1; })) << port;
    EXPECT_EQ(sockets.State(0), kSocketError) << port;
    EXPECT_FALSE(sockets.Listen(0)) << "Close comes first";
    sockets.Close(0);
    EXPECT_EQ(sockets.State(0), kSocketClosed);
  }
}

}  // namespace
}  // namespace quorim
