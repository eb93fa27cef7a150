// The client link over real loopback sockets against a small club server:
// start-up, a member fetched, a booking with its push, and a lost server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "link/client_link.h"
#include "link/connection_status.h"
#include "platform/qt_socket_control.h"
#include "support/fake_club_server.h"
#include "support/loop_ui.h"
#include "support/loopback_terminals.h"
#include "support/test_terminal.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

class ClientLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(listening);
    SetField(server.members[12].Name, "Van Server");
    server.members[12].Kind = kMember;
  }
  Terminal& t() { return client.t(); }

  testing::FakeClubServer server;
  bool listening = server.Listen();
  testing::ClientTerminal client{server.Port()};
  testing::LoopUi& ui = client.ui;
};

TEST_F(ClientLoopback, StartsFetchesBooksAndTakesThePush) {
  ASSERT_TRUE(PrepareTerminal(t()));
  EXPECT_EQ(t().clock.ClockDate, "04-10-2013");
  EXPECT_EQ(t().linkState.ServerVersionLetter, 'v');

  t().link().RequestMember(t(), 12);
  EXPECT_EQ(t().Members[12].Name, FitText("Van Server", 16));
  EXPECT_TRUE(t().marks.MemberFetched[12]);

  t().link().SendReservation(t(), "10-04-2013", 12, 28, 0, 1);
  EXPECT_EQ(t().Members[12].HasReservation, 1);
  EXPECT_EQ(t().Members[12].ReservationCourt, 2);
  // The push follows the reply in the same stream.
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return t().linkState.BoardRefreshPending; }));
  EXPECT_EQ(t().Day[28].Players[4], 12);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(server.requests.size(), 3u);
  EXPECT_EQ(server.requests[2].substr(0, 11), "R10-04-2013");
}

TEST_F(ClientLoopback, ALostServerAfterStartUpEndsTheProgram) {
  ASSERT_TRUE(PrepareTerminal(t()));
  server.DropClients();
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return ui.ended; }));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Server timeout.");
}

TEST_F(ClientLoopback, NoServerListeningCountsDownUntilCancel) {
  server.Close();
  bool counted = false;
  // The refused attempt raises the error: the countdown starts; Cancel ends it.
  auto cancelWhenCounting = [&] {
    if (t().linkState.ReconnectCountdown == 5) {
      counted = true;
      ClickStatusCancel(t());
    }
  };
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, cancelWhenCounting);
  poll.start(10);
  EXPECT_FALSE(PrepareTerminal(t()));
  EXPECT_TRUE(counted);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace quorim
