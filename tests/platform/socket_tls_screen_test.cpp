// The set with a club key over loopback: a keyed listening set and a keyed
// client set talk through TLS, byte for byte as the plain link; a relay shows
// what travels on the wire; peers without the key, with another key or
// without TLS get nothing through, on either side, and are told apart.
#include <gtest/gtest.h>

#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "platform/link_tls.h"
#include "platform/qt_socket_control.h"
#include "platform/socket_recorder.h"

namespace quorim {
namespace {

using testing::AllByteValues;
using testing::Ev;
using testing::SocketEvent;
using testing::SocketRecorder;
using testing::Str;
using testing::WaitFor;
using testing::WriteNow;

// Runs two socket sets against each other with a shared link key, and then puts plain, silent or
// wrongly keyed peers on either side. A completed handshake leads to the usual request and connect
// events; a failed one gives a refusal with its reason, and on the client an error event after it.
// The server's hook accepts requests as they come and notes the element in accepted_, which the
// tests wait on together with the recorders. A relay and a raw server record the bytes that really
// travel.
constexpr const char* kClubKey = "Zq3-vL9_club-key-of-the-test-0042";
// Differs from the club key in the last character only.
constexpr const char* kOtherKey = "Zq3-vL9_club-key-of-the-test-0043";
// Short, so that tests with silent peers end quickly. The fixture gives it to both its sets, so
// the handshakes that are meant to succeed have to fit into it too.
constexpr int kShortHandshakeMs = 400;

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

class TlsSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LinkTlsAvailable()) << "OpenSSL with "
                                    << "ECDHE-PSK-CHACHA20-POLY1305";
    server_.SetEvents(&serverEvents_);
    server_.SetLinkKey(kClubKey);
    server_.SetHandshakeTimeout(kShortHandshakeMs);
    server_.SetLocalPort(0, 0);
    ASSERT_TRUE(server_.Listen(0));
    ASSERT_EQ(server_.State(0), kSocketListening);
    port_ = static_cast<quint16>(server_.LocalPort(0));
    // Every request into a new element, as the serving side does.
    serverEvents_.hook = [this](const SocketEvent& e) {
      if (e.kind != Ev::Request) return;
      const int i = server_.Load();
      server_.SetLocalPort(i, 0);
      // Only successful accepts are noted, so an entry in accepted_ is the index of an element
      // that took a connection.
      if (server_.Accept(i, e.value)) accepted_.push_back(i);
    };
    client_.SetEvents(&clientEvents_);
    client_.SetHandshakeTimeout(kShortHandshakeMs);
  }

  // The port is a parameter so that a test can send the client through a relay or to a raw peer. A
  // failing ASSERT here leaves only this helper, not the test that called it.
  void Dial(const std::string& key, quint16 port) {
    client_.SetLinkKey(key);
    client_.SetRemoteHost(0, "127.0.0.1");
    client_.SetRemotePort(0, port);
    ASSERT_TRUE(client_.Connect(0));
  }
  // Dialled and accepted both ways.
  void Connected() {
    Dial(kClubKey, port_);
    // Counts from the start of the recording, so a test that connects a second time has to clear
    // the client's events and accepted_ first.
    ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Connect) == 1 && accepted_.size() == 1; }));
  }
  // A keyed client still gets in: the set runs on after what it refused.
  void ExpectTheSetStillServes() {
    // Uses a set of its own, so the state and the events of client_ stay as the test left them.
    // accepted_ should be empty on entry, or an earlier connection would satisfy the wait on the
    // server's side.
    QtSocketControl other;
    SocketRecorder otherEvents;
    other.SetEvents(&otherEvents);
    other.SetLinkKey(kClubKey);
    other.SetRemoteHost(0, "127.0.0.1");
    other.SetRemotePort(0, port_);
    ASSERT_TRUE(other.Connect(0));
    ASSERT_TRUE(WaitFor([&] { return otherEvents.Count(Ev::Connect) == 1 && !accepted_.empty(); }));
    EXPECT_EQ(server_.State(0), kSocketListening);
  }

  QtSocketControl server_;
  SocketRecorder serverEvents_;
  quint16 port_ = 0;
  std::vector<int> accepted_;
  QtSocketControl client_;
  SocketRecorder clientEvents_;
};

TEST_F(TlsSockets, WithTheSameKeyEveryByteValuePassesUnchangedBothWays) {
  Dial(kClubKey, port_);
  EXPECT_NE(client_.State(0), kSocketConnected);
  EXPECT_FALSE(client_.SendData(0, "L0001")) << "nothing goes out before the handshake is done";
  ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Connect) == 1 && accepted_.size() == 1; }));
  EXPECT_EQ(client_.State(0), kSocketConnected);
  const int c = accepted_[0];
  EXPECT_EQ(server_.State(c), kSocketConnected);
  // A socket that listens for IPv4 and IPv6 together can report an IPv4 peer in the mapped form.
  EXPECT_TRUE(server_.RemoteHost(c) == "127.0.0.1" || server_.RemoteHost(c) == "::ffff:127.0.0.1")
      << server_.RemoteHost(c);

  const std::string all = AllByteValues() + AllByteValues();
  ASSERT_TRUE(client_.SendData(0, all));
  std::string got;
  // GetData empties the buffer, so the pieces are gathered until all 512 bytes are there.
  ASSERT_TRUE(WaitFor([&] {
    got += server_.GetData(c);
    return got.size() >= all.size();
  }));
  EXPECT_EQ(got, all);
  ASSERT_TRUE(server_.SendData(c, all));
  got.clear();
  ASSERT_TRUE(WaitFor([&] {
    got += client_.GetData(0);
    return got.size() >= all.size();
  }));
  EXPECT_EQ(got, all);
  EXPECT_EQ(clientEvents_.Count(Ev::Refused) + serverEvents_.Count(Ev::Refused), 0);
  EXPECT_EQ(clientEvents_.Count(Ev::Error) + serverEvents_.Count(Ev::Error), 0);
}

TEST_F(TlsSockets, ACloseOnEitherSideIsTheCloseEventAsOnThePlainLink) {
  Connected();
  const int c = accepted_[0];
  client_.Close(0);
  ASSERT_TRUE(WaitFor([&] { return serverEvents_.Count(Ev::Close, c) == 1; }));
  EXPECT_EQ(serverEvents_.Count(Ev::Error), 0);
  // Closed but not unloaded, so this index stays in use and the hook's next Load gives another
  // one. That is why the second half reads accepted_[0] afresh.
  server_.Close(c);

  // Without clearing both, the second call of Connected would wait for counts of 1 that have
  // already gone to 2.
  clientEvents_.events.clear();
  accepted_.clear();
  Connected();
  server_.Close(accepted_[0]);
  ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Close, 0) == 1; }));
  EXPECT_EQ(clientEvents_.Count(Ev::Error) + clientEvents_.Count(Ev::Refused), 0);
}

// Between the two sets a relay keeps every byte that passes.
class WireRelay {
 public:
  // Joins one client to the target: a new connection becomes near_, a second socket far_ is
  // dialled to the target, and readyRead on either side copies to the other. The handlers hold
  // this, so the relay has to stay where it was built.
  explicit WireRelay(quint16 target) : target_(target) {
    listener_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] {
      near_.reset(listener_.nextPendingConnection());
      near_->setParent(nullptr);
      far_ = std::make_unique<QTcpSocket>();
      QObject::connect(near_.get(), &QIODevice::readyRead, [this] { Pass(*near_, *far_, toServer); });
      QObject::connect(far_.get(), &QIODevice::readyRead, [this] { Pass(*far_, *near_, toClient); });
      far_->connectToHost(QHostAddress::LocalHost, target_);
      far_->waitForConnected(3000);
      // Sends on what the client may have sent while far_ was still connecting; without it those
      // bytes could wait for a further readyRead that never comes.
      Pass(*near_, *far_, toServer);
    });
  }
  quint16 Port() const { return listener_.serverPort(); }
  std::string toServer, toClient;

 private:
  static void Pass(QTcpSocket& from, QTcpSocket& to, std::string& seen) {
    // Returns before reading, so the bytes stay in the source socket and a later call can still
    // pass them on.
    if (to.state() != QAbstractSocket::ConnectedState) return;
    const QByteArray bytes = from.readAll();
    seen += Str(bytes);
    to.write(bytes);
  }
  quint16 target_;
  QTcpServer listener_;
  std::unique_ptr<QTcpSocket> near_, far_;
};

TEST_F(TlsSockets, OnTheWireTravelOnlyTlsRecordsNeverTheMessagesOrTheKey) {
  WireRelay relay(port_);
  Dial(kClubKey, relay.Port());
  ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Connect) == 1 && accepted_.size() == 1; }));
  const std::string request =
      "L000C"
      "Marc Lid, code 98765";
  const std::string reply =
      "l000C"
      "Marc Lid        98765";
  ASSERT_TRUE(client_.SendData(0, request));
  std::string got;
  ASSERT_TRUE(WaitFor([&] {
    got += server_.GetData(accepted_[0]);
    // Compares the whole text and not just the length, so a changed or surplus byte makes the wait
    // run out.
    return got == request;
  }));
  ASSERT_TRUE(server_.SendData(accepted_[0], reply));
  got.clear();
  ASSERT_TRUE(WaitFor([&] {
    got += client_.GetData(0);
    return got == reply;
  }));
  // A handshake record first (22, version 3.x), then application data (23).
  ASSERT_GE(relay.toServer.size(), 3u);
  EXPECT_EQ(relay.toServer[0], '\x16');
  EXPECT_EQ(relay.toServer[1], '\x03');
  EXPECT_EQ(relay.toClient[0], '\x16');
  EXPECT_TRUE(Contains(relay.toServer, "\x17\x03\x03"));
  EXPECT_TRUE(Contains(relay.toClient, "\x17\x03\x03"));
  for (const std::string& wire : {relay.toServer, relay.toClient}) {
    EXPECT_FALSE(Contains(wire, "Marc Lid"));
    EXPECT_FALSE(Contains(wire, "98765"));
    EXPECT_FALSE(Contains(wire, kClubKey));
    // The key derived for the handshake must not show up either. It is searched with its full
    // length, so a zero byte in it would not cut the search short.
    EXPECT_FALSE(Contains(wire, Str(LinkPreSharedKey(kClubKey))));
  }
}

// What a keyed listening set does with peers that cannot prove the key: no
// byte of a reply, no connection request, one refusal with the address.
TEST_F(TlsSockets, APeerWithoutTheKeyGetsNothingAndIsRefusedWithItsAddress) {
  struct Case {
    const char* name;
    const char* key;    // empty: a plain QTcpSocket
    std::string sends;  // what a plain peer sends
    LinkRefusal why;
  };
  // The second peer starts with 0x16, the type byte of a TLS handshake record, and ends as Failed,
  // while text starting with L is told apart as NotSecured. The length 8 is that byte and the
  // seven letters after it.
  const std::vector<Case> cases = {
      {"a plain terminal sending a member request", "", "L000C2D1F", LinkRefusal::NotSecured},
      {"a plain peer sending bytes of no TLS at all", "", std::string("\x16garbage", 8), LinkRefusal::Failed},
      {"a silent peer, until the handshake times out", "", "", LinkRefusal::NoHandshake},
      {"a terminal with another club key", kOtherKey, "", LinkRefusal::WrongKey},
  };
  for (const Case& c : cases) {
    // The recorders and accepted_ are shared by all rounds, and the waits below expect counts of
    // exactly 1. refusedPeers keeps growing, which is why only its last entry is read.
    serverEvents_.events.clear();
    clientEvents_.events.clear();
    accepted_.clear();
    std::string answered;
    bool gone = false;
    std::unique_ptr<QTcpSocket> plain;
    if (*c.key == '\0') {
      plain = std::make_unique<QTcpSocket>();
      plain->connectToHost(QHostAddress::LocalHost, port_);
      ASSERT_TRUE(plain->waitForConnected(3000)) << c.name;
      if (!c.sends.empty()) WriteNow(*plain, c.sends);
    } else {
      Dial(c.key, port_);
    }
    ASSERT_TRUE(WaitFor([&] { return serverEvents_.Count(Ev::Refused) == 1; })) << c.name;
    const SocketEvent* refused = serverEvents_.Last(Ev::Refused);
    // The refusal belongs to the listening element, since the peer never got one of its own.
    EXPECT_EQ(refused->index, 0) << c.name;
    // Here the address comes in plain IPv4 form, without the mapped prefix that RemoteHost may
    // show.
    EXPECT_EQ(serverEvents_.refusedPeers.back(), "127.0.0.1") << c.name;
    EXPECT_EQ(refused->value, static_cast<int32>(c.why)) << c.name;
    if (plain) {
      // Reads on until the connection is gone, so answered holds all that the server ever sent to
      // this peer.
      ASSERT_TRUE(WaitFor([&] {
        answered += Str(plain->readAll());
        gone = plain->state() == QAbstractSocket::UnconnectedState;
        return gone;
      })) << c.name;
      // At most a TLS alert record: never a byte of a reply.
      EXPECT_TRUE(answered.empty() || answered[0] == '\x15') << c.name;
      // An alert record is a 5-byte header with 2 bytes of content.
      EXPECT_LE(answered.size(), 7u) << c.name;
    } else {
      ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Error) == 1; })) << c.name;
      EXPECT_EQ(clientEvents_.Count(Ev::Connect), 0) << c.name;
      ASSERT_EQ(clientEvents_.Count(Ev::Refused), 1) << c.name;
      EXPECT_EQ(clientEvents_.Last(Ev::Refused)->value, static_cast<int32>(c.why))
          << c.name << ": the same on both sides";
    }
    EXPECT_EQ(serverEvents_.Count(Ev::Request), 0) << c.name;
    EXPECT_EQ(serverEvents_.Count(Ev::Error), 0) << c.name;
    EXPECT_TRUE(accepted_.empty()) << c.name;
    client_.Close(0);
    ExpectTheSetStillServes();
  }
}

// Peers in their handshake when the listening socket closes, or when the
// whole set goes, leave with it: nothing more is said, nothing is touched.
TEST_F(TlsSockets, PeersMidHandshakeGoQuietlyWithTheListeningSocketOrTheSet) {
  auto dialSilently = [](quint16 port) {
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(peer->waitForConnected(3000));
    return peer;
  };
  auto silent = dialSilently(port_);
  auto started = dialSilently(port_);
  // The last two bytes announce 255 bytes of content that never follow, so the server is left
  // waiting inside a record. The length 5 is needed because of the zero byte.
  WriteNow(*started, std::string("\x16\x03\x01\x00\xff", 5));  // a handshake record, never whole
  QTest::qWait(50);
  server_.Close(0);
  // 800 ms, twice the handshake limit: a timer that outlived its listening socket would have fired
  // by now and left a refusal.
  QTest::qWait(2 * kShortHandshakeMs);
  EXPECT_EQ(serverEvents_.Count(Ev::Refused), 0);
  EXPECT_EQ(serverEvents_.Count(Ev::Request), 0);

  // Declared outside the block so that the silent peer outlives the set and can watch its
  // connection end.
  std::unique_ptr<std::unique_ptr<QTcpSocket>> gone;
  {
    QtSocketControl set;
    SocketRecorder events;
    set.SetEvents(&events);
    set.SetLinkKey(kClubKey);
    set.SetLocalPort(0, 0);
    ASSERT_TRUE(set.Listen(0));
    gone =
        std::make_unique<std::unique_ptr<QTcpSocket>>(dialSilently(static_cast<quint16>(set.LocalPort(0))));
    QTest::qWait(50);
  }
  QTest::qWait(2 * kShortHandshakeMs);
  ASSERT_TRUE(WaitFor([&] { return (*gone)->state() == QAbstractSocket::UnconnectedState; }));

  // The same port as before, because ExpectTheSetStillServes dials port_.
  server_.SetLocalPort(0, port_);
  EXPECT_TRUE(server_.Listen(0));
  ExpectTheSetStillServes();
}

// A raw peer on a port plays the server a keyed client meets.
class RawPeer {
 public:
  enum class Does { Nothing, AnswersPlain, ClosesAtOnce };
  explicit RawPeer(Does does) : does_(does) {
    listener_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] {
      peer_.reset(listener_.nextPendingConnection());
      peer_->setParent(nullptr);
      // Acts only once bytes have come in, so ClosesAtOnce too closes after the client's first
      // record and not on connecting. Until then all three kinds behave alike.
      QObject::connect(peer_.get(), &QIODevice::readyRead, [this] {
        received += Str(peer_->readAll());
        if (does_ == Does::AnswersPlain) peer_->write("t0410130905003C9A");
        if (does_ == Does::ClosesAtOnce) peer_->disconnectFromHost();
      });
    });
  }
  quint16 Port() const { return listener_.serverPort(); }
  std::string received;

 private:
  Does does_;
  QTcpServer listener_;
  std::unique_ptr<QTcpSocket> peer_;
};

TEST_F(TlsSockets, AKeyedClientMeetingNoTlsSendsOnlyItsHelloAndGivesUp) {
  struct Case {
    const char* name;
    RawPeer::Does does;
    LinkRefusal why;
  };
  const Case cases[] = {
      {"a plain server that keeps silent", RawPeer::Does::Nothing, LinkRefusal::NoHandshake},
      {"a plain server that answers in plain", RawPeer::Does::AnswersPlain, LinkRefusal::NotSecured},
      {"a server that closes at once", RawPeer::Does::ClosesAtOnce, LinkRefusal::NoHandshake},
  };
  for (const Case& c : cases) {
    RawPeer peer(c.does);
    clientEvents_.events.clear();
    // The case before left the element in its error state, which has to be closed before the next
    // dial.
    client_.Close(0);
    Dial(kClubKey, peer.Port());
    // The first bytes are on their way but the handshake is not done, which is the moment the
    // refused SendData below is about.
    ASSERT_TRUE(WaitFor([&] { return !peer.received.empty(); })) << c.name;
    EXPECT_FALSE(client_.SendData(0, "L000C2D1F")) << c.name;
    ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Error) == 1; })) << c.name;
    // Exactly two events in a fixed order, the refusal with its reason and then the error, so a
    // handler knows the reason by the time the error comes.
    ASSERT_EQ(clientEvents_.events.size(), 2u) << c.name;
    EXPECT_EQ(clientEvents_.events[0].kind, Ev::Refused) << c.name;
    EXPECT_EQ(clientEvents_.events[0].value, static_cast<int32>(c.why)) << c.name;
    // The client names address and port of the server it dialled; a refusal on the listening side
    // gives the address alone.
    EXPECT_EQ(clientEvents_.refusedPeers.back(), "127.0.0.1:" + std::to_string(peer.Port())) << c.name;
    EXPECT_EQ(client_.State(0), kSocketError) << c.name;
    // Its hello and nothing of ours: a handshake record, no request.
    EXPECT_EQ(peer.received[0], '\x16') << c.name;
    EXPECT_FALSE(Contains(peer.received, "L000C")) << c.name;
  }
}

TEST_F(TlsSockets, WithoutAKeyAgainTheSetSpeaksPlain) {
  // This peer never answers, so a client still using TLS would end in a refusal. The connect event
  // shows that no handshake was waited for.
  RawPeer peer(RawPeer::Does::Nothing);
  client_.SetLinkKey(kClubKey);
  client_.SetLinkKey("");
  client_.SetRemoteHost(0, "127.0.0.1");
  client_.SetRemotePort(0, peer.Port());
  ASSERT_TRUE(client_.Connect(0));
  ASSERT_TRUE(WaitFor([&] { return clientEvents_.Count(Ev::Connect) == 1; }));
  ASSERT_TRUE(client_.SendData(0, "L000C2D1F"));
  // Equality with the whole recording shows that nothing, not even a hello, went out ahead of the
  // message.
  ASSERT_TRUE(WaitFor([&] { return peer.received == "L000C2D1F"; }));
}

}  // namespace
}  // namespace quorim
