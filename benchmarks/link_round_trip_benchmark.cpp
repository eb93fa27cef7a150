// Round trips of the link on loopback, each beside a raw echo of the same
// bytes in the same process and event loop: "L" (9 + 168) through the client
// link against our serving side, "D" (15 + 1925) for 1 and for 11 connections
// at once (p50 and p99 per request), and an "R" booking beside two synced
// record writes. "L" and "D" also over TLS with a club key, beside the same
// on the plain link; the handshake, once per connection, beside a TCP connect.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/link_tls.h"
#include "platform/qt_socket_control.h"
#include "support/loopback_terminals.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "wire/request_texts.h"

namespace {

using namespace quorim;
using Clock = std::chrono::steady_clock;

constexpr const char* kClubKey = "bEnCh-k3y_0f-th3-club-2013xQ";

void PumpUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Answers every `in` bytes received with `out` bytes.
class RawEcho : public QObject {
 public:
  RawEcho(std::size_t in, std::size_t out) : in_(in), reply_(static_cast<qsizetype>(out), 'e') {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* peer = server_.nextPendingConnection()) {
        auto* got = new std::size_t(0);
        connect(peer, &QTcpSocket::readyRead, this, [this, peer, got] {
          *got += static_cast<std::size_t>(peer->readAll().size());
          while (*got >= in_) {
            *got -= in_;
            peer->write(reply_);
            peer->flush();
          }
        });
        connect(peer, &QObject::destroyed, [got] { delete got; });
      }
    });
  }
  quint16 Port() const { return server_.serverPort(); }

 private:
  std::size_t in_;
  QByteArray reply_;
  QTcpServer server_;
};

// One raw round trip on a connected socket.
void RawRoundTrip(QTcpSocket& socket, const QByteArray& request, qint64 replyBytes) {
  socket.write(request);
  socket.flush();
  qint64 got = 0;
  PumpUntil([&] {
    got += socket.readAll().size();
    return got >= replyBytes;
  });
}

// The serving terminal with twenty members and the day's week file.
struct ServingTerminal : testing::ServingTerminal {
  explicit ServingTerminal(const std::string& linkKey = "") : testing::ServingTerminal(linkKey) {
    for (int n = 1; n <= 20; ++n) {
      testing::ValidMember(t(), n, "Speler " + std::to_string(n));
      SaveMember(t(), n);
    }
    SaveDay(t(), "04-10-2013");
    Open();
  }
};

// A client-mode terminal connected to it.
struct ClientTerminal : testing::ClientTerminal {
  explicit ClientTerminal(quint16 port, const std::string& linkKey = "")
      : testing::ClientTerminal(port, linkKey) {
    if (!PrepareTerminal(t())) std::abort();
  }
};

void BM_MemberRoundTrip(benchmark::State& state) {
  ServingTerminal server;
  ClientTerminal client(server.port);
  for (auto _ : state) client.t().link().RequestMember(client.t(), 12);
}
BENCHMARK(BM_MemberRoundTrip)->UseRealTime();

void BM_MemberRoundTripTls(benchmark::State& state) {
  ServingTerminal server(kClubKey);
  ClientTerminal client(server.port, kClubKey);
  for (auto _ : state) client.t().link().RequestMember(client.t(), 12);
}
BENCHMARK(BM_MemberRoundTripTls)->UseRealTime();

void BM_RawEcho9And168(benchmark::State& state) {
  RawEcho echo(9, 168);
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, echo.Port());
  PumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
  const QByteArray request(9, 'L');
  for (auto _ : state) RawRoundTrip(socket, request, 168);
}
BENCHMARK(BM_RawEcho9And168)->UseRealTime();

// `connections` sockets each send a request at once; every request's time to
// its whole reply is one sample.
template <typename Send>
void Concurrent(benchmark::State& state, std::vector<std::unique_ptr<QTcpSocket>>& sockets, qint64 replyBytes,
                Send send) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::vector<qint64> got(sockets.size(), 0);
    std::vector<double> done(sockets.size(), -1);
    for (auto& s : sockets) send(*s);
    std::size_t finished = 0;
    PumpUntil([&] {
      for (std::size_t i = 0; i < sockets.size(); ++i) {
        if (done[i] >= 0) continue;
        got[i] += sockets[i]->readAll().size();
        if (got[i] >= replyBytes) {
          done[i] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
          ++finished;
        }
      }
      return finished == sockets.size();
    });
    samples.insert(samples.end(), done.begin(), done.end());
  }
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) {
    return samples.empty() ? 0.0
                           : samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
}

std::vector<std::unique_ptr<QTcpSocket>> Connect(quint16 port, int count) {
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (int i = 0; i < count; ++i) {
    sockets.push_back(std::make_unique<QTcpSocket>());
    sockets.back()->connectToHost(QHostAddress::LocalHost, port);
  }
  PumpUntil([&] {
    return std::all_of(sockets.begin(), sockets.end(),
                       [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; });
  });
  return sockets;
}

// Keyed peers, each connected once its handshake is done.
std::vector<std::unique_ptr<QTcpSocket>> ConnectTls(quint16 port, int count) {
  const QByteArray key = LinkPreSharedKey(kClubKey);
  std::vector<std::unique_ptr<QTcpSocket>> sockets;
  for (int i = 0; i < count; ++i) {
    auto* s = new QSslSocket();
    s->setSslConfiguration(LinkTlsConfiguration());
    QObject::connect(s, &QSslSocket::preSharedKeyAuthenticationRequired,
                     [key](QSslPreSharedKeyAuthenticator* q) { AnswerAsClient(q, key); });
    s->connectToHostEncrypted("127.0.0.1", port, QString());
    sockets.emplace_back(s);
  }
  PumpUntil([&] {
    return std::all_of(sockets.begin(), sockets.end(),
                       [](const auto& s) { return static_cast<QSslSocket&>(*s).isEncrypted(); });
  });
  return sockets;
}

void BM_DayRoundTrip(benchmark::State& state) {
  ServingTerminal server;
  auto sockets = Connect(server.port, static_cast<int>(state.range(0)));
  // Let the serving side accept them all before the first request.
  PumpUntil([&] { return server.t().serving.state.ConnectionCount == state.range(0); });
  const std::string request = DayRequestText("04-10-2013");
  Concurrent(state, sockets, 1925, [&](QTcpSocket& s) {
    s.write(request.data(), static_cast<qint64>(request.size()));
    s.flush();
  });
}
BENCHMARK(BM_DayRoundTrip)->Arg(1)->Arg(11)->UseRealTime();

void BM_DayRoundTripTls(benchmark::State& state) {
  ServingTerminal server(kClubKey);
  auto sockets = ConnectTls(server.port, static_cast<int>(state.range(0)));
  PumpUntil([&] { return server.t().serving.state.ConnectionCount == state.range(0); });
  const std::string request = DayRequestText("04-10-2013");
  Concurrent(state, sockets, 1925, [&](QTcpSocket& s) {
    s.write(request.data(), static_cast<qint64>(request.size()));
    s.flush();
  });
}
BENCHMARK(BM_DayRoundTripTls)->Arg(1)->Arg(11)->UseRealTime();

// Setting a connection up: TCP alone, and TCP with the club key's handshake
// (both ends in this process, so the figure holds the work of both).
void BM_TcpConnect(benchmark::State& state) {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost, 0);
  for (auto _ : state) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    PumpUntil(
        [&] { return client.state() == QAbstractSocket::ConnectedState && server.hasPendingConnections(); });
    delete server.nextPendingConnection();
  }
}
BENCHMARK(BM_TcpConnect)->UseRealTime();

void BM_TlsHandshake(benchmark::State& state) {
  const QByteArray key = LinkPreSharedKey(kClubKey);
  LinkTlsServer server(key, kLinkHandshakeMs, nullptr, nullptr);
  server.listen(QHostAddress::LocalHost, 0);
  for (auto _ : state) {
    QSslSocket client;
    client.setSslConfiguration(LinkTlsConfiguration());
    QObject::connect(&client, &QSslSocket::preSharedKeyAuthenticationRequired,
                     [key](QSslPreSharedKeyAuthenticator* q) { AnswerAsClient(q, key); });
    client.connectToHostEncrypted("127.0.0.1", server.serverPort(), QString());
    PumpUntil([&] { return client.isEncrypted() && server.hasPendingConnections(); });
    delete server.nextPendingConnection();
  }
}
BENCHMARK(BM_TlsHandshake)->UseRealTime();

void BM_RawEcho15And1925(benchmark::State& state) {
  RawEcho echo(15, 1925);
  auto sockets = Connect(echo.Port(), static_cast<int>(state.range(0)));
  const QByteArray request(15, 'D');
  Concurrent(state, sockets, 1925, [&](QTcpSocket& s) {
    s.write(request);
    s.flush();
  });
}
BENCHMARK(BM_RawEcho15And1925)->Arg(1)->Arg(11)->UseRealTime();

// A booking by another terminal: rules, both files written, the reply. The
// cancel that frees the court again is not timed.
void BM_BookingRoundTrip(benchmark::State& state) {
  ServingTerminal server;
  auto sockets = Connect(server.port, 1);
  QTcpSocket& s = *sockets[0];
  const std::string book = ReservationRequestText("10-04-2013", 12, 30, kActionOrdinary, 1);
  const std::string cancel = ReservationRequestText("10-04-2013", 12, 30, kActionCancel, 1);
  auto roundTrip = [&](const std::string& request) {
    s.write(request.data(), static_cast<qint64>(request.size()));
    s.flush();
    qint64 got = 0;
    PumpUntil([&] {
      got += s.readAll().size();
      return got >= 168;
    });
  };
  for (auto _ : state) {
    roundTrip(book);
    state.PauseTiming();
    roundTrip(cancel);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BookingRoundTrip)->UseRealTime();

void BM_TwoSyncedRecordWrites(benchmark::State& state) {
  testing::TempDir dir;
  const int day = open(dir.File("week").c_str(), O_RDWR | O_CREAT, 0644);
  const int members = open(dir.File("leden").c_str(), O_RDWR | O_CREAT, 0644);
  const std::string dayBytes(48 * 316, 'd'), memberBytes(133, 'm');
  for (auto _ : state) {
    if (pwrite(day, dayBytes.data(), dayBytes.size(), 3 * 48 * 316) < 0 || fdatasync(day) != 0) std::abort();
    if (pwrite(members, memberBytes.data(), memberBytes.size(), 11 * 133) < 0 || fdatasync(members) != 0)
      std::abort();
  }
  close(day);
  close(members);
}
BENCHMARK(BM_TwoSyncedRecordWrites)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
