// A club on our software alone, in one process over loopback: a local-mode
// terminal serves, a client-mode terminal logs a member in and books through
// it; a peer outside ALLOW gets nothing.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "core/day_board.h"
#include "link/client_link.h"
#include "link/request_texts.h"
#include "link/serving_socket.h"
#include "platform/qt_socket_control.h"
#include "support/loop_ui.h"
#include "support/test_terminal.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

class Club : public ::testing::Test {
 protected:
  void SetUp() override {
    port = FreePort();
    ASSERT_NE(port, 0);
    Services s;
    s.sockets = &serverSockets;
    server.UseServices(s);
    Terminal& st = server.t();
    st.settings.InternetEnabled = true;
    st.settings.ServerPort = std::to_string(port);
    server.StartClock();
    st.board.BoardDate = "04-10-2013";
    MemberRecord& m = st.Members[12];
    SetField(m.Name, "Marc Lid");
    m.Kind = kMember;
    m.TurnLimit = -1;
    SetField(m.ValidFrom, "01-01-2000");
    SetField(m.ValidUntil, "31-12-2030");
    ASSERT_TRUE(SaveMember(st, 12));
    OpenServingSocket(st);
    ASSERT_EQ(serverSockets.State(0), kSocketListening);

    Services c;
    c.link = &link;
    c.ui = &clientUi;
    c.computerClock = &clientComputer;
    client = std::make_unique<Terminal>(c);
    clientUi.Bind(client.get());
    link.Attach(*client);
    client->settings.DataDirectory = clientDir.path();
    testing::WriteFileBytes(clientDir.File("quorim.ini"), "[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=" +
                                                              std::to_string(port) + "\r\n");
  }

  quint16 port = 0;
  QtSocketControl serverSockets;
  testing::TestTerminal server{{2013, 4, 10, 9, 5, 0}};

  testing::TempDir clientDir;
  testing::LoopUi clientUi;
  ManualClock clientComputer{{2000, 1, 1, 0, 0, 0}};
  QtSocketControl clientSocket;
  ClientLink link{clientSocket};
  std::unique_ptr<Terminal> client;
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
  ASSERT_TRUE(ReadDayFromDirectory(server.dir.path(), "04-10-2013", stored, error));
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
  OpenServingSocket(server.t());
  ASSERT_EQ(serverSockets.State(0), kSocketListening);
  QTcpSocket outsider;
  ASSERT_TRUE(outsider.bind(QHostAddress("127.0.0.2")));  // the peer's own address
  outsider.connectToHost("127.0.0.1", port);
  ASSERT_TRUE(outsider.waitForConnected(3000));
  const std::string request = MemberRequestText(12);
  outsider.write(request.data(), static_cast<qint64>(request.size()));
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return outsider.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(outsider.readAll().size(), 0);
}

}  // namespace
}  // namespace quorim
