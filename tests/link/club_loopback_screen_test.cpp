// A club on our software alone, in one process over loopback: a local-mode
// terminal serves, a client-mode terminal logs a member in and books through
// it; a peer outside ALLOW gets nothing.
#include <gtest/gtest.h>

#include <QTcpSocket>

#include "core/day_board.h"
#include "serving/serving_socket.h"
#include "support/loopback_terminals.h"
#include "terminal/startup.h"
#include "wire/request_texts.h"

namespace quorim {
namespace {

class Club : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.port, 0);
    testing::ValidMember(server.t(), 12, "Marc Lid");
    ASSERT_TRUE(SaveMember(server.t(), 12));
    server.Open();
    ASSERT_EQ(server.sockets.State(0), kSocketListening);
  }

  testing::ServingTerminal server;
  testing::ClientTerminal clientSide{server.port};
  Terminal* client = &clientSide.t();
  testing::LoopUi& clientUi = clientSide.ui;
  QtSocketControl& serverSockets = server.sockets;
  quint16 port = server.port;
};

TEST_F(Club, AClientTerminalLogsInAndBooksThroughTheServingTerminal) {
  ASSERT_TRUE(PrepareTerminal(*client));
  EXPECT_EQ(client->clock.ClockDate, "04-10-2013");  // the server's clock
  EXPECT_EQ(client->linkState.ServerVersionLetter, 'v');

  client->link().RequestMember(*client, 12);
  EXPECT_EQ(client->Members[12].Name, FitText("Marc Lid", 16));
  client->link().RequestMemberLock(*client, 12, true);
  EXPECT_TRUE(server.t().marks.MemberInUse[12]);  // refused at the server's own board now

  LoadDay(*client, "04-10-2013");
  client->link().SendReservation(*client, "10-04-2013", 12, 30, kActionOrdinary, 1);
  EXPECT_EQ(client->Members[12].HasReservation, 1);
  DayBoard stored;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(server.tt.dir.path(), "04-10-2013", stored, error));
  EXPECT_EQ(stored[30].Players[4], 12);
  // The push reaches the client that watches the day.
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return client->Day[30].Players[4] == 12; }));
  EXPECT_TRUE(client->linkState.BoardRefreshPending);
  EXPECT_TRUE(server.t().linkState.BoardRefreshPending);
  EXPECT_TRUE(clientUi.messages.empty());

  // The client goes away: its mark goes with it.
  client->link().CloseConnection(*client);
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return !server.t().marks.MemberInUse[12]; }));
}

TEST_F(Club, APeerOutsideTheAllowListGetsNoByte) {
  serverSockets.Close(0);
  server.t().settings.AllowList = "127.0.0.1";
  OpenServingSocket(server.t().serving);
  ASSERT_EQ(serverSockets.State(0), kSocketListening);
  QTcpSocket outsider;
  ASSERT_TRUE(outsider.bind(QHostAddress("127.0.0.2")));  // the peer's own address
  outsider.connectToHost("127.0.0.1", port);
  ASSERT_TRUE(outsider.waitForConnected(3000));
  const std::string request = MemberRequestText(12);
  outsider.write(request.data(), static_cast<qint64>(request.size()));
  std::string got;
  ASSERT_TRUE(testing::LoopUi::Pump([&] {
    got += outsider.readAll().toStdString();
    return outsider.state() == QAbstractSocket::UnconnectedState;
  }));
  got += outsider.readAll().toStdString();
  // Only the refusal: a TLS alert "access denied", which our terminals read.
  EXPECT_EQ(got, std::string("\x15\x03\x03\x00\x02\x02\x31", 7));
}

}  // namespace
}  // namespace quorim
