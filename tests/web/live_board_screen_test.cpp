// The page over real loopback sockets, served by Qt HTTP Server on the
// test's event loop: each bad request gets its status and the server goes on,
// a booking made through the serving side reaches an open live stream, a
// peer outside HTTP_ALLOW gets no byte, and the oldest stream goes beyond
// the bound.
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <memory>
#include <string>
#include <vector>

#include "support/loopback_terminals.h"
#include "support/row_names.h"
#include "terminal/startup.h"
#include "web/live_board.h"
#include "web/page_fixtures.h"
#include "web/qt_web_server.h"
#include "wire/request_texts.h"

namespace quorim {
namespace {

using testing::LoopUi;

// A peer of the page: connects (from `from`), sends its bytes and keeps
// what comes back.
struct Peer {
  QTcpSocket socket;
  std::string received;
  // The bytes are written before the connection exists: Qt buffers them and sends them once
  // connected, which takes a running event loop, so a test has to pump before it can expect an
  // answer. The lambda holds this, so a Peer must stay where it was built.
  Peer(quint16 port, const std::string& bytes, const char* from = nullptr) {
    // Binding sets the source address the server sees, so it has to come before connectToHost.
    if (from) socket.bind(QHostAddress(from));
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll().toStdString(); });
    socket.connectToHost("127.0.0.1", port);
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // True as well of a connection that never came about, not just of one the server ended.
  bool Closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
  // Searches all that has come in so far, so an event split over several reads is still found.
  bool Holds(const std::string& text) const { return received.find(text) != std::string::npos; }
};

class Page : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ValidMember(server.t(), 12, "Marc Lid");
    ASSERT_TRUE(SaveMember(server.t(), 12));
    server.Open();
    Start("");
  }
  // The port is not chosen here but read back from the page once it listens. A failed ASSERT
  // leaves only this helper, not the test that calls it.
  void Start(const std::string& allow) {
    page = std::make_unique<LiveBoard>(TerminalPageSources(server.t()), server.t().dayChanges);
    PageOptions options;
    options.address = "127.0.0.1";
    options.names = true;
    options.allow = allow;
    std::string error, warning;
    ASSERT_TRUE(page->Start(options, MakeQtWebServer, error, warning)) << error;
    port = static_cast<quint16>(page->Port());
    ASSERT_NE(port, 0);
  }
  // Waits for the connection to close before reading the status. An answer without a status line
  // or a blank line gives 0, which matches no row.
  int StatusOf(const std::string& request) {
    Peer peer(port, request);
    LoopUi::Pump([&] { return peer.Closed(); });
    return testing::SplitResponse(peer.received).status;
  }

  testing::ServingTerminal server;
  // Declared after server and so destroyed before it: the page reads its data from the terminal
  // inside server and hears of changed days through it.
  std::unique_ptr<LiveBoard> page;
  quint16 port = 0;
};

struct RequestCase {
  const char* name;
  std::string bytes;
  int status;
};

class Requests : public Page, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, GetTheirStatusAndThePageGoesOn) {
  const RequestCase& c = GetParam();
  EXPECT_EQ(StatusOf(c.bytes), c.status);
  // A second, fresh connection shows that the request before it did not stop the server.
  EXPECT_EQ(StatusOf("GET /api/day/2013-04-10 HTTP/1.1\r\nHost: club\r\n\r\n"), 200);
}

// The two date rows differ on purpose: 30 February is no date and gives 400, while 10 June is a
// real date the page does not show and gives 404. The last row passes its length, 10, because the
// bytes contain a NUL that would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, Requests,
    ::testing::Values(
        RequestCase{"the page", "GET / HTTP/1.1\r\nHost: club\r\n\r\n", 200},
        RequestCase{"an unknown path", "GET /leden.dat HTTP/1.1\r\nHost: club\r\n\r\n", 404},
        RequestCase{"a bad date", "GET /api/day/2013-02-30 HTTP/1.1\r\nHost: club\r\n\r\n", 400},
        RequestCase{"a date out of range", "GET /api/day/2013-06-10 HTTP/1.1\r\nHost: club\r\n\r\n", 404},
        RequestCase{"a post",
                    "POST /api/day/2013-04-10 HTTP/1.1\r\nHost: club\r\nContent-Length: 3\r\n\r\nx=1", 405},
        RequestCase{"a header of a megabyte",
                    "GET / HTTP/1.1\r\nHost: club\r\nX-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n", 400},
        RequestCase{"bytes that are no request", std::string("\x16\x03\x01\x02\x00\x01\r\n\r\n", 10), 400}),
    testing::NameOfRow());

TEST_F(Page, ABookingThroughTheServingSideReachesAnOpenStream) {
  Peer stream(port, "GET /api/live HTTP/1.1\r\nHost: club\r\nAccept: text/event-stream\r\n\r\n");
  // The first clock event proves that the stream is registered. Booking earlier could let the day
  // event pass before anyone listens.
  ASSERT_TRUE(LoopUi::Pump([&] { return stream.Holds("event: clock\n"); }));
  EXPECT_EQ(testing::SplitResponse(stream.received).status, 200);

  testing::ClientTerminal clientSide{server.port};
  Terminal& client = clientSide.t();
  ASSERT_TRUE(PrepareTerminal(client));
  client.link().RequestMember(client, 12);
  client.link().RequestMemberLock(client, 12, true);
  LoadDay(client, "04-10-2013");
  // This call takes the date day first, LoadDay above takes it month first; both mean 10 April.
  // Slot 30 begins 30 half hours after midnight, hence the 15:00 in the answer below.
  client.link().SendReservation(client, "10-04-2013", 12, 30, kActionOrdinary, 1);
  ASSERT_EQ(client.Members[12].HasReservation, 1);

  ASSERT_TRUE(LoopUi::Pump([&] { return stream.Holds("event: day\ndata: 2013-04-10\n\n"); }))
      << stream.received;
  EXPECT_FALSE(stream.Closed());
  // The event carries only the date, so the contents of the day are fetched with a request of
  // their own.
  Peer day(port, "GET /api/day/2013-04-10 HTTP/1.1\r\nHost: club\r\n\r\n");
  ASSERT_TRUE(LoopUi::Pump([&] { return day.Closed(); }));
  EXPECT_NE(
      day.received.find(R"({"slot":30,"start":"15:00","end":"16:00","courts":[{"kind":0,"confirmed":false,)"
                        R"("players":[]},{"kind":4,"confirmed":false,"players":["Marc Lid"]})"),
      std::string::npos)
      << day.received;
  client.link().CloseConnection(client);
}

TEST_F(Page, APeerOutsideHttpAllowGetsNoByte) {
  page.reset();
  Start("127.0.0.1");
  Peer outsider(port, "GET / HTTP/1.1\r\nHost: club\r\n\r\n", "127.0.0.2");
  ASSERT_TRUE(LoopUi::Pump([&] { return outsider.Closed(); }));
  EXPECT_EQ(outsider.received, "");
  EXPECT_EQ(StatusOf("GET / HTTP/1.1\r\nHost: club\r\n\r\n"), 200);  // from 127.0.0.1
}

TEST_F(Page, BeyondTheBoundTheOldestStreamIsDropped) {
  // Held by pointer because growing the vector would otherwise move peers whose lambdas point at
  // them.
  std::vector<std::unique_ptr<Peer>> streams;
  // The bound is included, so one stream too many is opened. Waiting for each one's clock event
  // fixes the order of arrival and makes the front the oldest.
  for (std::size_t i = 0; i <= BoardSite::kMaxLive; ++i) {
    streams.push_back(std::make_unique<Peer>(port, "GET /api/live HTTP/1.1\r\nHost: club\r\n\r\n"));
    ASSERT_TRUE(LoopUi::Pump([&] { return streams.back()->Holds("event: clock\n"); })) << i;
  }
  ASSERT_TRUE(LoopUi::Pump([&] { return streams.front()->Closed(); }));
  for (std::size_t i = 1; i < streams.size(); ++i) EXPECT_FALSE(streams[i]->Closed()) << i;
  EXPECT_EQ(page->site()->LiveCount(), BoardSite::kMaxLive);
  // The page goes with its streams still open.
  page.reset();
  // Destroying the page ends the connections, but the peer notices only when the event loop runs
  // again.
  EXPECT_TRUE(LoopUi::Pump([&] { return streams.back()->Closed(); }));
}

}  // namespace
}  // namespace quorim
