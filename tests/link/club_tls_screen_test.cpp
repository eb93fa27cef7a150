// The club on our software with a club key, in one process over loopback: a
// serving terminal and a client terminal with the same LINK_KEY book and
// fetch through TLS; a plain peer, another key and a plain server each get
// nothing through, and each side says why.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "core/day_board.h"
#include "core/event_log.h"
#include "link/client_link.h"
#include "link/connection_status.h"
#include "platform/qt_socket_control.h"
#include "serving/serving_socket.h"
#include "support/loop_ui.h"
#include "support/test_terminal.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "wire/request_texts.h"

namespace quorim {
namespace {

constexpr const char* kClubKey = "hV2-q8Rk_Tz4mWc9-Lp0sYd7";
constexpr const char* kOtherKey = "hV2-q8Rk_Tz4mWc9-Lp0sYd8";
constexpr int kShortHandshakeMs = 300;

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The serving terminal's log line of a refused peer on this machine.
std::string RefusedLine(const std::string& why) {
  return FormatLogEntry(1, 0, "10-04-2013", "09:05", "Verbinding geweigerd", "127.0.0.1: " + why);
}

class KeyedClub : public ::testing::Test {
 protected:
  // The serving terminal, with or without the club key.
  void Serve(const std::string& key, const std::string& allow = "") {
    port = FreePort();
    ASSERT_NE(port, 0);
    Services s;
    s.sockets = &serverSockets;
    server.UseServices(s);
    Terminal& st = server.t();
    st.settings.InternetEnabled = true;
    st.settings.ServerPort = std::to_string(port);
    st.settings.LogLevel = 9;
    st.settings.LinkKey = key;
    st.settings.AllowList = allow;
    server.StartClock();
    st.board.BoardDate = "04-10-2013";
    MemberRecord& m = st.Members[12];
    SetField(m.Name, "Marc Lid");
    m.Kind = kMember;
    m.TurnLimit = -1;
    SetField(m.SecretCode, "98765");
    SetField(m.ValidFrom, "01-01-2000");
    SetField(m.ValidUntil, "31-12-2030");
    ASSERT_TRUE(SaveMember(st, 12));
    serverSockets.SetHandshakeTimeout(kShortHandshakeMs);
    OpenServingSocket(st.serving);
    ASSERT_EQ(serverSockets.State(0), kSocketListening);
  }
  // A client terminal whose quorim.ini holds this key (none when empty).
  void Client(const std::string& key) {
    Services c;
    c.link = &link;
    c.ui = &clientUi;
    c.computerClock = &clientComputer;
    client = std::make_unique<Terminal>(c);
    clientUi.Bind(client.get());
    link.Attach(*client);
    client->settings.DataDirectory = clientDir.path();
    clientSocket.SetHandshakeTimeout(kShortHandshakeMs);
    testing::WriteFileBytes(clientDir.File("quorim.ini"),
                            "[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=" + std::to_string(port) +
                                (key.empty() ? "" : "\r\nLINK_KEY=" + key) + "\r\n");
  }
  // The start-up until the status dialog counts down; "&Connect now" for
  // each retry, then "Cancel". The number of countdowns seen.
  int StartUntilTheCountdown(int retries) {
    int countdowns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The countdown from 5, under the reason when there is one.
      if (!client->linkState.StatusText.ends_with(CountdownText(5))) return;
      ++countdowns;
      if (retries-- > 0) {
        ClickConnectNow(*client);
      } else {
        ClickStatusCancel(*client);
      }
    });
    poll.start(5);
    EXPECT_FALSE(PrepareTerminal(*client));
    return countdowns;
  }
  std::string ServerLog() { return testing::ReadFileBytes(server.dir.File("Quorim.log")); }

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

TEST_F(KeyedClub, WithTheSameKeyAClientTerminalFetchesAndBooksThroughTheServer) {
  Serve(kClubKey);
  Client(kClubKey);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(PrepareTerminal(*client));
  EXPECT_EQ(client->clock.ClockDate, "04-10-2013");  // the server's clock
  EXPECT_EQ(client->linkState.ServerVersionLetter, 'v');

  client->link().RequestMember(*client, 12);
  EXPECT_EQ(client->Members[12].Name, FitText("Marc Lid", 16));
  EXPECT_EQ(client->Members[12].SecretCode, FitText("98765", 5));
  client->link().RequestMemberLock(*client, 12, true);
  EXPECT_TRUE(server.t().marks.MemberInUse[12]);

  LoadDay(*client, "04-10-2013");
  client->link().SendReservation(*client, "10-04-2013", 12, 30, kActionOrdinary, 1);
  EXPECT_EQ(client->Members[12].HasReservation, 1);
  DayBoard stored;
  std::string error;
  ASSERT_TRUE(ReadDayFromDirectory(server.dir.path(), "04-10-2013", stored, error));
  EXPECT_EQ(stored[30].Players[4], 12);
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return client->Day[30].Players[4] == 12; }));
  EXPECT_TRUE(clientUi.messages.empty());

  client->link().CloseConnection(*client);
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return !server.t().marks.MemberInUse[12]; }));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");
  EXPECT_FALSE(Contains(ServerLog(), "Verbinding geweigerd"));
}

TEST_F(KeyedClub, APlainTerminalGetsNoByteAndTheServerRunsOn) {
  Serve(kClubKey);
  ::testing::internal::CaptureStderr();
  QTcpSocket plain;
  plain.connectToHost("127.0.0.1", port);
  ASSERT_TRUE(plain.waitForConnected(3000));
  const std::string request = MemberRequestText(12);
  plain.write(request.data(), static_cast<qint64>(request.size()));
  std::string answered;
  ASSERT_TRUE(testing::LoopUi::Pump([&] {
    answered += plain.readAll().toStdString();
    return plain.state() == QAbstractSocket::UnconnectedState;
  }));
  EXPECT_EQ(answered, "");
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return Contains(ServerLog(), "Verbinding geweigerd"); }));
  EXPECT_TRUE(Contains(ServerLog(), RefusedLine("no TLS: plain link or no LINK_KEY"))) << ServerLog();
  EXPECT_EQ(server.t().serving.state.ConnectionCount, 0);

  Client(kClubKey);
  ASSERT_TRUE(PrepareTerminal(*client));
  client->link().RequestMember(*client, 12);
  EXPECT_EQ(client->Members[12].Name, FitText("Marc Lid", 16));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "quorim: verbinding van 127.0.0.1 geweigerd (no TLS: plain link or no LINK_KEY)\n");
}

TEST_F(KeyedClub, AnotherKeyFailsOnBothSidesAndEachSaysWrongClubKey) {
  Serve(kClubKey);
  Client(kOtherKey);
  ::testing::internal::CaptureStderr();
  // Three attempts: the client says it once, the server logs it once a minute.
  EXPECT_EQ(StartUntilTheCountdown(2), 3);
  const std::string line = RefusedLine("wrong club key");
  auto logged = [&] {
    int n = 0;
    for (std::size_t at = ServerLog().find(line); at != std::string::npos;
         at = ServerLog().find(line, at + 1))
      ++n;
    return n;
  };
  ASSERT_TRUE(testing::LoopUi::Pump([&] { return logged() == 1; })) << ServerLog();
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string clientSays =
      "quorim: geen verbinding met de server 127.0.0.1:" + std::to_string(port) + ": verkeerde clubsleutel\n";
  EXPECT_TRUE(Contains(err, clientSays)) << err;
  EXPECT_FALSE(Contains(err.substr(err.find(clientSays) + 1), clientSays)) << err;
  EXPECT_TRUE(Contains(err, "quorim: verbinding van 127.0.0.1 geweigerd (wrong club key)\n")) << err;
  for (const std::string& said : {err, ServerLog()}) {
    EXPECT_FALSE(Contains(said, kClubKey));
    EXPECT_FALSE(Contains(said, kOtherKey));
  }
  EXPECT_TRUE(clientUi.messages.empty());
  EXPECT_NE(client->clock.ClockDate, "04-10-2013");  // the server's clock never came
  EXPECT_EQ(server.t().serving.state.ConnectionCount, 0);
}

// A terminal the server does not let in is told so before anything else, on
// the secured link and on the plain one, and says it on its screen.
TEST_F(KeyedClub, ATerminalOutsideAllowSaysItIsNotAllowed) {
  const std::string says = ": niet toegelaten\n";
  Serve(kClubKey, "10.9.9.9");
  Client(kClubKey);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(StartUntilTheCountdown(0), 1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Contains(err, "quorim: geen verbinding met de server 127.0.0.1:" + std::to_string(port) + says))
      << err;
  EXPECT_EQ(client->linkState.StatusText, "Geweigerd: niet toegelaten\r" + CountdownText(5));
  EXPECT_TRUE(Contains(ServerLog(), RefusedLine("not in ALLOW"))) << ServerLog();

  // The plain terminal reads the same refusal; whether it came before its
  // first request (the status dialog says it) or after (the request ends
  // with it at once) is the network's timing.
  serverSockets.Close(0);
  Serve("", "10.9.9.9");
  Client("");
  ::testing::internal::CaptureStderr();
  StartUntilTheCountdown(0);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Contains(err, says)) << err;
  const bool onTheStatus = client->linkState.StatusText == "Geweigerd: niet toegelaten\r" + CountdownText(5);
  const bool withTheTimeout = !clientUi.messages.empty() &&
                              clientUi.messages.front() == "Server timeout.\rGeweigerd: niet toegelaten";
  EXPECT_TRUE(onTheStatus || withTheTimeout) << client->linkState.StatusText;
}

TEST_F(KeyedClub, AKeyedTerminalRefusesToTalkToAPlainServer) {
  Serve("");
  Client(kClubKey);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(StartUntilTheCountdown(1), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "quorim: geen verbinding met de server 127.0.0.1:" + std::to_string(port) +
                     ": TLS-handshake niet voltooid\n");
  EXPECT_NE(client->clock.ClockDate, "04-10-2013");
  // The plain server got a TLS hello, which starts no request: nothing served.
  EXPECT_EQ(ServerLog(), "");
  for (int n = 1; n <= kMaxMember; ++n) ASSERT_FALSE(server.t().marks.MemberInUse[n]);
}

}  // namespace
}  // namespace quorim
