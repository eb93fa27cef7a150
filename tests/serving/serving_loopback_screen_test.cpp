// The serving side over real sockets on 127.0.0.1: what hostile or broken
// peers cannot do (lock the club out, forge the log, fill it, swallow the
// next request) and what a terminal gets from the first moment on.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>
#include <vector>

#include "board/board_screen.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "reservation/reservation_rules.h"
#include "serving/serving_socket.h"
#include "support/loopback_terminals.h"
#include "terminal/startup.h"
#include "wire/member_message.h"
#include "wire/request_texts.h"
#include "wire/serving_replies.h"

namespace quorim {
namespace {

using testing::LoopUi;

constexpr const char* kToday = "04-10-2013";  // Wednesday; 09:05 on the serving terminal

// A peer of our own making: connects from an address of this machine and
// says what a test wants, byte for byte.
struct Peer {
  QTcpSocket socket;
  std::string got;
  explicit Peer(quint16 port, const char* from = "127.0.0.1") {
    socket.bind(QHostAddress(from));
    socket.connectToHost("127.0.0.1", port);
  }
  bool Connected() {
    return LoopUi::Pump([&] { return socket.state() == QAbstractSocket::ConnectedState; });
  }
  void Say(const std::string& bytes) {
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.flush();
  }
  // Pumps until at least n bytes came (or five seconds passed).
  const std::string& Await(std::size_t n) {
    LoopUi::Pump([&] {
      got += socket.readAll().toStdString();
      return got.size() >= n;
    });
    return got;
  }
  bool Closed() {
    return LoopUi::Pump([&] {
      got += socket.readAll().toStdString();
      return socket.state() == QAbstractSocket::UnconnectedState;
    });
  }
};

class ServingLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.port, 0);
    server.t().settings.LogLevel = 9;
    testing::ValidMember(server.t(), 12, "Marc Lid");
    testing::ValidMember(server.t(), 13, "Jens Jeugd");
    ASSERT_TRUE(SaveMember(server.t(), 12));
    ASSERT_TRUE(SaveMember(server.t(), 13));
  }
  std::string Log() { return testing::ReadFileBytes(server.tt.dir.File("Quorim.log")); }
  int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  testing::ServingTerminal server;
};

// The serving terminal starts as the club server does, from its files; the
// booking that comes before its board's first tick is judged like any other.
TEST_F(ServingLoopback, ABookingInTheFirstSecondIsTaken) {
  Terminal& t = server.t();
  t.clock.ClockStarted = false;
  t.clock.ClockDate.clear();
  t.clock.ClockTime.clear();
  testing::WriteFileBytes(
      server.tt.dir.File("quorim.ini"),
      "[Settings]\r\nINTERNET=TRUE\r\nDISABLE_TOUCH=TRUE\r\nPORT=" + std::to_string(server.port) + "\r\n");
  ASSERT_TRUE(PrepareTerminal(t));
  BoardLoadStep(t);
  ASSERT_EQ(server.sockets.State(0), kSocketListening);

  Peer peer(server.port);
  ASSERT_TRUE(peer.Connected());
  peer.Say(ReservationRequestText("10-04-2013", 12, 30, kActionOrdinary, 1));
  const std::string reply = peer.Await(kMemberMessageLength);
  const std::optional<MemberMessage> m = DecodeMemberMessage(reply);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Record.HasReservation, 1);
  EXPECT_EQ(m->Record.ReservationSlot, 30);
  DayBoard stored;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(server.tt.dir.path(), kToday, stored, error));
  EXPECT_EQ(stored[30].Players[4], 12);
}

// Eleven peers that connect and never say a word hold every element; a real
// terminal that starts then still gets in, and so does the next one.
TEST_F(ServingLoopback, ElevenSilentPeersThenATerminalGetsIn) {
  server.Open();
  std::vector<std::unique_ptr<Peer>> silent;
  for (int i = 0; i < kMaxConnections; ++i) silent.push_back(std::make_unique<Peer>(server.port));
  ASSERT_TRUE(LoopUi::Pump([&] { return server.t().serving.state.ConnectionCount == kMaxConnections; }));
  for (int i = 1; i <= kMaxConnections; ++i) ASSERT_EQ(server.sockets.State(i), kSocketConnected);

  for (int terminal = 0; terminal < 2; ++terminal) {
    testing::ClientTerminal client(server.port);
    ASSERT_TRUE(PrepareTerminal(client.t())) << terminal;
    client.t().link().RequestMember(client.t(), 12);
    EXPECT_EQ(client.t().Members[12].Name, FitText("Marc Lid", 16)) << terminal;
    EXPECT_TRUE(client.ui.messages.empty()) << terminal;
  }
  // The two oldest silent peers made way.
  EXPECT_TRUE(silent[0]->Closed());
  EXPECT_TRUE(silent[1]->Closed());
  EXPECT_EQ(silent[2]->socket.state(), QAbstractSocket::ConnectedState);
}

// With the club key, silent peers sit in the handshake stage instead; thirty
// of them stalled every new handshake, and more than any queue can hold
// cannot keep a terminal's handshake waiting either.
TEST_F(ServingLoopback, SilentPeersWithTheClubKeyThenATerminalsHandshakeCompletesPromptly) {
  const std::string key = "Kq4-club-key-of-thirty-silent";
  server.t().settings.LinkKey = key;
  server.sockets.SetHandshakeTimeout(60000);  // the silent ones would stay for a minute
  server.Open();
  std::vector<std::unique_ptr<Peer>> silent;
  for (int i = 0; i < 70; ++i) {
    silent.push_back(std::make_unique<Peer>(server.port));
    ASSERT_TRUE(silent.back()->Connected());
  }
  LoopUi::Pump([] { return false; }, 100);

  testing::ClientTerminal client(server.port, key);
  client.socket.SetHandshakeTimeout(2000);  // far below the silent peers' minute
  ASSERT_TRUE(PrepareTerminal(client.t()));
  client.t().link().RequestMember(client.t(), 12);
  EXPECT_EQ(client.t().Members[12].Name, FitText("Marc Lid", 16));
  EXPECT_TRUE(client.ui.messages.empty());
}

TEST_F(ServingLoopback, ACutRequestCostsOnlyItself) {
  server.Open();
  Peer peer(server.port);
  ASSERT_TRUE(peer.Connected());
  const std::string day = DayRequestText(kToday);
  peer.Say(day.substr(0, 7));  // a "D" cut short, then two whole requests
  LoopUi::Pump([] { return false; }, 50);
  peer.Say(MemberLockRequestText(12, true));
  EXPECT_EQ(peer.Await(9), LockReplyText(12, true));
  peer.Say(EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login without Touchkey", "").substr(0, 30));
  LoopUi::Pump([] { return false; }, 50);
  peer.Say(MemberLockRequestText(13, true));
  EXPECT_EQ(peer.Await(18), LockReplyText(12, true) + LockReplyText(13, true));
  EXPECT_TRUE(server.t().marks.MemberInUse[13]);
}

// An "I" whose texts hold CR LF would write a line of its own, e.g. a
// backup that never ran.
TEST_F(ServingLoopback, AnEventReportCannotForgeALogLine) {
  server.Open();
  Peer peer(server.port);
  ASSERT_TRUE(peer.Connected());
  const std::string forged = "\r\n001 1 10-04-2013 01:00 Backup OK";
  peer.Say(EventReportRequestText(5, 12, "10-04-2013", "09:05", "Login\r\nwithout", forged));
  EXPECT_EQ(peer.Await(7), EventReportAckText());
  const std::string log = Log();
  EXPECT_EQ(Count(log, "\r\n"), 1) << log;
  EXPECT_EQ(log, FormatLogEntry(5, 12, "10-04-2013", "09:05", "Login??without",
                                "??001 1 10-04-2013 01:00 Backup OK"));
}

// A thousand refused connects of a peer outside ALLOW write one line, with
// the address and why; peers that reset before they are let in write none
// (and never a line without an address); another address has its own line,
// and a minute later the first is logged again.
TEST_F(ServingLoopback, RefusedPeersAreLoggedOncePerAddressPerMinute) {
  server.t().settings.AllowList = "127.0.0.1";
  server.Open();
  for (int i = 0; i < 1000; ++i) {
    Peer peer(server.port, "127.0.0.2");
    ASSERT_TRUE(peer.Closed()) << i;  // turned away with the alert
  }
  for (int i = 0; i < 50; ++i) {
    Peer peer(server.port, "127.0.0.2");
    peer.socket.abort();
  }
  Peer other(server.port, "127.0.0.3");
  ASSERT_TRUE(other.Closed());
  EXPECT_EQ(other.got, std::string("\x15\x03\x03\x00\x02\x02\x31", 7));
  LoopUi::Pump([] { return false; }, 100);
  const std::string log = Log();
  EXPECT_EQ(Count(log, "Verbinding geweigerd"), 2) << log;
  EXPECT_EQ(Count(log, "127.0.0.2: not in ALLOW\r\n"), 1) << log;
  EXPECT_EQ(Count(log, "127.0.0.3: not in ALLOW\r\n"), 1) << log;

  server.tt.clock.AddSeconds(60);
  Peer again(server.port, "127.0.0.2");
  ASSERT_TRUE(again.Closed());
  ASSERT_TRUE(LoopUi::Pump([&] { return Count(Log(), "127.0.0.2: not in ALLOW") == 2; })) << Log();
}

// A member holds one ordinary booking: an "R" for a second one is refused by
// the same rule as at the board, and the answer is the record as it stands.
TEST_F(ServingLoopback, ASecondOrdinaryBookingIsRefusedOverTheLink) {
  server.Open();
  testing::ClientTerminal client(server.port);
  ASSERT_TRUE(PrepareTerminal(client.t()));
  Terminal& c = client.t();
  c.link().SendReservation(c, "10-04-2013", 12, 30, kActionOrdinary, 1);
  ASSERT_EQ(c.Members[12].HasReservation, 1);
  c.link().SendReservation(c, "10-04-2013", 12, 36, kActionOrdinary, 2);
  EXPECT_EQ(c.Members[12].HasReservation, 1);
  EXPECT_EQ(c.Members[12].ReservationSlot, 30);
  EXPECT_EQ(c.Members[12].ReservationCourt, 2);
  DayBoard stored;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(server.tt.dir.path(), kToday, stored, error));
  EXPECT_EQ(stored[30].Players[4], 12);
  EXPECT_EQ(stored[36].Players[8], 0);
  EXPECT_EQ(stored[36].Status[2], 0);
  EXPECT_TRUE(client.ui.messages.empty());
}

// A day booked at the serving terminal's own board reaches the client board
// that shows it.
TEST_F(ServingLoopback, ADayBookedAtTheServingBoardIsPushedToItsWatcher) {
  server.Open();
  testing::ClientTerminal client(server.port);
  ASSERT_TRUE(PrepareTerminal(client.t()));
  LoadDay(client.t(), kToday);  // the client's board shows today
  ASSERT_EQ(client.t().Day[30].Players[8], 0);
  client.t().linkState.BoardRefreshPending = false;

  Terminal& t = server.t();
  t.session.CurrentMember = 13;
  t.session.ReservationType = kReserveOrdinary;
  t.board.HalfHourRows = false;
  t.board.BoardSlot = 26;  // hour rows from 13:00: slot 30 is row 2
  LoadDay(t, kToday);
  TryReserve(t, 2 * 4 + 2);
  ASSERT_EQ(t.Members[13].HasReservation, 1);

  ASSERT_TRUE(LoopUi::Pump([&] { return client.t().Day[30].Players[8] == 13; }));
  EXPECT_TRUE(client.t().linkState.BoardRefreshPending);
}

}  // namespace
}  // namespace quorim
