// The client socket of the set against a raw Qt peer over loopback, and the
// handling of element indexes.
#include <gtest/gtest.h>

#include <QThread>

#include "platform/qt_socket_control.h"
#include "platform/socket_recorder.h"

namespace quorim {
namespace {

using testing::AllByteValues;
using testing::Bytes;
using testing::Ev;
using testing::FreePort;
using testing::ReadAtLeast;
using testing::SocketRecorder;
using testing::Spin;
using testing::WaitFor;
using testing::WriteNow;

// Drives element 0 of a QtSocketControl against a plain QTcpServer on loopback, and separately
// checks how element indexes are handed out and how missing ones are treated. Calls on the set
// return at once with a bool, while their outcome arrives later as an event in the recorder. So
// the tests start an operation, let WaitFor run the Qt event loop until the event is there, and
// then look at state and data. An element that failed or lost its peer needs Close before it can
// connect again.
class ClientSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sockets_.SetEvents(&events_);
    ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
  }

  // Element 0 connected to the raw server; the raw end is returned.
  std::unique_ptr<QTcpSocket> ConnectToPeer() {
    sockets_.SetRemoteHost(0, "127.0.0.1");
    sockets_.SetRemotePort(0, server_.serverPort());
    EXPECT_TRUE(sockets_.Connect(0));
    // Waits for both ends, because the client's connect event and the server's pending connection
    // show up independently; with the first alone, nextPendingConnection could still return null.
    EXPECT_TRUE(WaitFor([&] { return events_.Count(Ev::Connect) == 1 && server_.hasPendingConnections(); }));
    QTcpSocket* peer = server_.nextPendingConnection();
    if (!peer) return nullptr;
    // The server is the parent of the sockets it hands out. Cutting that tie leaves the unique_ptr
    // as the one owner.
    peer->setParent(nullptr);
    return std::unique_ptr<QTcpSocket>(peer);
  }

  QtSocketControl sockets_;
  SocketRecorder events_;
  QTcpServer server_;
};

TEST_F(ClientSocketTest, ConnectsAndEveryByteValuePassesUnchangedBothWays) {
  sockets_.SetRemoteHost(0, "127.0.0.1");
  sockets_.SetRemotePort(0, server_.serverPort());
  ASSERT_TRUE(sockets_.Connect(0));
  EXPECT_TRUE(events_.events.empty()) << "no event from inside Connect";
  EXPECT_NE(sockets_.State(0), kSocketConnected);
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Connect) == 1 && server_.hasPendingConnections(); }));
  std::unique_ptr<QTcpSocket> peer(server_.nextPendingConnection());
  peer->setParent(nullptr);
  EXPECT_EQ(events_.events.front().index, 0);
  EXPECT_EQ(sockets_.State(0), kSocketConnected);
  EXPECT_EQ(sockets_.LocalPort(0), peer->peerPort());
  EXPECT_EQ(sockets_.RemoteHost(0), "127.0.0.1");

  // Two rounds of the 256 byte values give 512 bytes, the count the data event has to reach below.
  const std::string all = AllByteValues() + AllByteValues();
  ASSERT_TRUE(sockets_.SendData(0, all));
  EXPECT_EQ(ReadAtLeast(*peer, all.size()), all);

  WriteNow(*peer, all);
  // Waits for the full count and not for a first event: TCP may deliver the bytes in pieces, and
  // each event counts all that is still unread.
  ASSERT_TRUE(WaitFor([&] { return events_.Last(Ev::Data) && events_.Last(Ev::Data)->value == 512; }));
  EXPECT_EQ(sockets_.GetData(0), all);
  EXPECT_EQ(sockets_.GetData(0), "");
}

TEST_F(ClientSocketTest, SeveralMessagesArriveJoined) {
  auto peer = ConnectToPeer();
  ASSERT_TRUE(peer);
  WriteNow(*peer, "L0001");
  WriteNow(*peer, "ABCD");
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  WriteNow(*peer, std::string("\0\x80\xff", 3));
  QThread::msleep(50);  // all three are in the kernel before the set reads
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Data) >= 1; }));
  // 5 + 4 + 3 bytes in one count: message borders do not survive TCP, so whoever reads the data
  // has to find them.
  EXPECT_EQ(events_.Last(Ev::Data)->value, 12);
  EXPECT_EQ(sockets_.GetData(0), std::string("L0001ABCD\0\x80\xff", 12));
}

TEST_F(ClientSocketTest, OneMessageSplitOverSeveralArrivals) {
  auto peer = ConnectToPeer();
  ASSERT_TRUE(peer);
  WriteNow(*peer, "L00");
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Data) == 1; }));
  EXPECT_EQ(events_.Last(Ev::Data)->value, 3);
  WriteNow(*peer, "01");
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Data) == 2; }));
  // Unread bytes stay: the count is everything waiting.
  EXPECT_EQ(events_.Last(Ev::Data)->value, 5);
  EXPECT_EQ(sockets_.GetData(0), "L0001");

  // A handler that reads at every arrival gets each piece once.
  std::string taken;
  events_.hook = [&](const testing::SocketEvent& e) {
    if (e.kind == Ev::Data) taken += sockets_.GetData(e.index);
  };
  WriteNow(*peer, "AB");
  ASSERT_TRUE(WaitFor([&] { return taken == "AB"; }));
  // Only 2, as the five earlier bytes were already taken by GetData.
  EXPECT_EQ(events_.Last(Ev::Data)->value, 2);
  WriteNow(*peer, "CDE");
  ASSERT_TRUE(WaitFor([&] { return taken == "ABCDE"; }));
  EXPECT_EQ(events_.Last(Ev::Data)->value, 3);
}

TEST_F(ClientSocketTest, PeerCloseComesAfterItsLastBytes) {
  auto peer = ConnectToPeer();
  ASSERT_TRUE(peer);
  WriteNow(*peer, "bye");
  peer->disconnectFromHost();
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Close) == 1; }));
  // Connect, at least one data event, then close. Data may come in more than one event, so the
  // close is looked up at the back and not at a fixed place.
  ASSERT_GE(events_.events.size(), 3u);
  EXPECT_EQ(events_.events[1].kind, Ev::Data);
  EXPECT_EQ(events_.events.back().kind, Ev::Close);
  EXPECT_EQ(events_.events.back().index, 0);
  EXPECT_EQ(events_.Count(Ev::Error), 0);
  EXPECT_EQ(sockets_.State(0), kSocketPeerClosed);
  EXPECT_EQ(sockets_.GetData(0), "bye");
  EXPECT_FALSE(sockets_.SendData(0, "x"));
  EXPECT_FALSE(sockets_.Connect(0)) << "Close comes first";
  sockets_.Close(0);
  EXPECT_EQ(sockets_.State(0), kSocketClosed);
}

TEST_F(ClientSocketTest, RefusedConnectionIsAnErrorAndCloseAllowsAnotherAttempt) {
  sockets_.SetRemoteHost(0, "127.0.0.1");
  // FreePort has released its port again, so the attempt meets no listener and is refused.
  sockets_.SetRemotePort(0, FreePort());
  ASSERT_TRUE(sockets_.Connect(0));
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Error) == 1; }));
  EXPECT_EQ(events_.Last(Ev::Error)->index, 0);
  EXPECT_EQ(events_.Count(Ev::Connect), 0);
  EXPECT_EQ(sockets_.State(0), kSocketError);
  sockets_.Close(0);
  EXPECT_EQ(sockets_.State(0), kSocketClosed);

  sockets_.SetRemotePort(0, server_.serverPort());
  ASSERT_TRUE(sockets_.Connect(0));
  ASSERT_TRUE(WaitFor([&] { return events_.Count(Ev::Connect) == 1; }));
  EXPECT_EQ(events_.Count(Ev::Error), 1);
  EXPECT_FALSE(sockets_.Connect(0)) << "already connected";
}

TEST_F(ClientSocketTest, UnusablePortsAndHostsGiveTheErrorEventLater) {
  // The numbers are kept as int32 so that impossible ports reach the set: 70000 cut to 16 bits
  // would turn into 4464 and look usable.
  struct Case {
    const char* host;
    int32 port;
  } cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 70000}, {"", 1000}};
  for (const Case& c : cases) {
    events_.events.clear();
    // From the second case on, the element still holds the error state of the case before, which
    // has to be closed before the next attempt.
    sockets_.Close(0);
    sockets_.SetRemoteHost(0, c.host);
    sockets_.SetRemotePort(0, c.port);
    EXPECT_TRUE(sockets_.Connect(0)) << c.host << ":" << c.port;
    EXPECT_TRUE(events_.events.empty());
    EXPECT_TRUE(WaitFor([&] { return events_.Count(Ev::Error) == 1; })) << c.host << ":" << c.port;
    EXPECT_EQ(sockets_.State(0), kSocketError);
  }
}

TEST_F(ClientSocketTest, OwnCloseSendsWhatWasWrittenAndGivesNoEvent) {
  auto peer = ConnectToPeer();
  ASSERT_TRUE(peer);
  const std::string last(3000, '\x93');
  ASSERT_TRUE(sockets_.SendData(0, last));
  // Closes right behind the send, without running the event loop in between. The state is closed
  // at once, yet the peer must still receive all 3000 bytes before its connection ends.
  sockets_.Close(0);
  EXPECT_EQ(sockets_.State(0), kSocketClosed);
  EXPECT_EQ(ReadAtLeast(*peer, last.size()), last);
  ASSERT_TRUE(WaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
  // Gives a late close or error event the chance to appear before the counts are checked.
  Spin();
  EXPECT_EQ(events_.Count(Ev::Close), 0);
  EXPECT_EQ(events_.Count(Ev::Error), 0);
  sockets_.Close(0);  // again: harmless
}

// Elements 1, 2 and 3 are loaded and 2 is unloaded, so the next Load fills the gap with 2 and the
// one after it goes on with 4. Unloading 0 leaves it in place, since the set starts with that
// element.
TEST(SocketIndexTest, LoadTakesTheLowestFreeIndexAndElementZeroStays) {
  QtSocketControl sockets;
  EXPECT_TRUE(sockets.Exists(0));
  EXPECT_EQ(sockets.Load(), 1);
  EXPECT_EQ(sockets.Load(), 2);
  EXPECT_EQ(sockets.Load(), 3);
  sockets.Unload(2);
  EXPECT_FALSE(sockets.Exists(2));
  EXPECT_EQ(sockets.Load(), 2);
  EXPECT_EQ(sockets.Load(), 4);
  sockets.Unload(0);
  EXPECT_TRUE(sockets.Exists(0));
  EXPECT_EQ(sockets.State(1), kSocketClosed);
}

TEST(SocketIndexTest, MissingElementsAreIgnored) {
  QtSocketControl sockets;
  SocketRecorder events;
  sockets.SetEvents(&events);
  // One index below the range, the first one not loaded, and two further out. Setters must not
  // create the element: after SetRemotePort with 80 the port still reads 0.
  for (int index : {-1, 1, 12, 1000000}) {
    sockets.SetRemoteHost(index, "127.0.0.1");
    sockets.SetRemotePort(index, 80);
    sockets.SetLocalPort(index, 0);
    EXPECT_EQ(sockets.RemoteHost(index), "") << index;
    EXPECT_EQ(sockets.RemotePort(index), 0) << index;
    EXPECT_EQ(sockets.LocalPort(index), 0) << index;
    EXPECT_EQ(sockets.State(index), kSocketClosed) << index;
    EXPECT_FALSE(sockets.Connect(index)) << index;
    EXPECT_FALSE(sockets.Listen(index)) << index;
    EXPECT_FALSE(sockets.Accept(index, 1)) << index;
    EXPECT_FALSE(sockets.SendData(index, "x")) << index;
    EXPECT_EQ(sockets.GetData(index), "") << index;
    sockets.Close(index);
    sockets.Unload(index);
    EXPECT_FALSE(sockets.Exists(index)) << index;
  }
  EXPECT_FALSE(sockets.SendData(0, "x")) << "closed";
  EXPECT_FALSE(sockets.Accept(0, 12345)) << "no such request";
  // Runs the loop once more, so an event queued by one of the refused calls would show up here.
  Spin();
  EXPECT_TRUE(events.events.empty());
}

}  // namespace
}  // namespace quorim
