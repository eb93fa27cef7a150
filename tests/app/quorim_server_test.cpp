// quorim-server end to end: the built program on data folders written here,
// started without a display, talked to over loopback only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/background_program.h"
#include "support/test_terminal.h"

namespace quorim::testing {
namespace {

// Runs the built server and terminal as child processes on a temporary data folder and judges them
// from outside: exit status, captured output, Quorim.log and loopback connections. A test picks a
// port, writes quorim.ini, starts the program and waits for a line of its output before it
// connects or signals. The fixture keeps the served folder apart from the folder for captured
// output. Out() and Err() name the files of the latest start, so what an earlier program wrote
// must be read before the next one is started.
std::string Ini(const std::string& client, int port, const std::string& backupDir) {
  return "[Settings]\r\nCLIENT=" + client + "\r\nHOST=127.0.0.1\r\nPORT=" + std::to_string(port) +
         "\r\nLOGLEVEL=2\r\nDISABLE_TOUCH=TRUE\r\nINTERNET=FALSE\r\nBACKUP_DIR=" + backupDir + "\r\n";
}

class QuorimServer : public ::testing::Test {
 protected:
  TempDir data;
  TempDir scratch;
  // Numbers the output files: 0 until the first start, so the first program writes out1 and err1.
  int runs = 0;

  void WriteIni(int port, const std::string& client = "FALSE") {
    WriteFileBytes(data.File("quorim.ini"), Ini(client, port, scratch.File("stick/")));
  }
  // The server on 127.0.0.1 only, its clock at a fixed moment.
  std::unique_ptr<BackgroundProgram> Start(const std::string& folder) {
    // With the clock set, log lines can be compared whole: they begin "10-04-2013 09:05" whenever
    // the test is run.
    return StartProgram(
        {QUORIM_SERVER_BIN, "--data", folder, "--listen", "127.0.0.1", "--now", "2013-04-10 09:05:00"}, true);
  }
  // The counter must go up before Out() and Err() are called, or this program would get the
  // previous one's files. A failed start is reported with EXPECT because ASSERT returns void and
  // cannot stand in a function that returns a value.
  std::unique_ptr<BackgroundProgram> StartProgram(const std::vector<std::string>& args, bool headless) {
    ++runs;
    auto p = std::make_unique<BackgroundProgram>(args, Out(), Err(), headless);
    EXPECT_TRUE(p->Started());
    return p;
  }
  std::string Out() const { return scratch.File("out" + std::to_string(runs)); }
  std::string Err() const { return scratch.File("err" + std::to_string(runs)); }
};

// One folder the server must refuse. prepare is a plain function pointer, so its lambdas cannot
// capture anything: the folder and the port reach them as arguments.
struct RefusedFolder {
  const char* name;
  // Writes what the folder holds; returns the folder given to --data.
  std::string (*prepare)(const TempDir& data, int port);
  // A fragment looked for anywhere on standard error, not the whole message.
  const char* says;
};
// GoogleTest finds this by the argument's type and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const RefusedFolder& c, std::ostream* os) { *os << c.name; }

class QuorimServerRefuses : public QuorimServer, public ::testing::WithParamInterface<RefusedFolder> {};

TEST_P(QuorimServerRefuses, AFolderItMustNotServeWithExitStatus2AndAMessage) {
  const RefusedFolder& c = GetParam();
  const int port = FreeLoopbackPort();
  // prepare has to finish before the program starts: it writes the folder and returns the path
  // that goes to --data.
  auto server = Start(c.prepare(data, port));
  ASSERT_EQ(server->WaitExit(), 2);
  EXPECT_EQ(ReadFileBytes(Out()), "");
  const std::string err = ReadFileBytes(Err());
  EXPECT_EQ(err.rfind("quorim-server: ", 0), 0u) << err;
  EXPECT_NE(err.find(c.says), std::string::npos) << err;
  EXPECT_FALSE(Connects(port));
  // The refusal comes before anything is logged, so a folder that is not the server's to use gets
  // no entry.
  EXPECT_EQ(ReadFileBytes(data.File("Quorim.log")), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuorimServerRefuses,
    ::testing::Values(RefusedFolder{"AFolderThatDoesNotExist",
                                    [](const TempDir& d, int) { return d.File("missing/"); }, "bestaat niet"},
                      RefusedFolder{"AFolderWithoutQuorimIni", [](const TempDir& d, int) { return d.path(); },
                                    "geen quorim.ini"},
                      // A client's folder: its data lives on another server, which must
                      // not even be dialled.
                      RefusedFolder{"AClientsFolder",
                                    [](const TempDir& d, int port) {
                                      // All other settings, PORT included, are filled in, so
                                      // CLIENT=TRUE is the only thing left to refuse.
                                      WriteFileBytes(d.File("quorim.ini"),
                                                     Ini("TRUE", port, d.File("stick/")));
                                      return d.path();
                                    },
                                    "CLIENT=TRUE"},
                      RefusedFolder{"AFolderWithoutAPort",
                                    [](const TempDir& d, int) {
                                      WriteFileBytes(d.File("quorim.ini"), "[Settings]\r\nLOGLEVEL=2\r\n");
                                      return d.path();
                                    },
                                    "PORT"},
                      // A key meant to secure the link is never replaced by the plain link.
                      RefusedFolder{"AFolderWithAClubKeyTooShort",
                                    [](const TempDir& d, int port) {
                                      // The key has 15 characters. Ini() ends with a line break
                                      // and has a single section, so the appended line falls under
                                      // [Settings].
                                      WriteFileBytes(d.File("quorim.ini"),
                                                     Ini("FALSE", port, d.File("stick/")) +
                                                         "LINK_KEY=0123456789abcde\r\n");
                                      return d.path();
                                    },
                                    "LINK_KEY in"}),
    [](const ::testing::TestParamInfo<RefusedFolder>& row) { return std::string(row.param.name); });

TEST_F(QuorimServer, APortTakenByAnotherProgramEndsItWithAMessage) {
  // Holds its port until the test ends, so the server cannot get it at any moment of its start.
  LoopbackListener other;
  ASSERT_NE(other.port(), 0);
  WriteIni(other.port());
  auto server = Start(data.path());
  // Status 1 stands for a start that failed on a usable folder; the refused folders above end with
  // 2.
  ASSERT_EQ(server->WaitExit(), 1);
  EXPECT_EQ(ReadFileBytes(Out()), "");
  // Compared whole: the message for the technician first, then the echo of the log entry, and
  // nothing after it.
  EXPECT_EQ(ReadFileBytes(Err()), "quorim-server: kan niet luisteren op poort " +
                                      std::to_string(other.port()) +
                                      ": de poort is bezet of niet toegestaan\n"
                                      "log: 000 1 10-04-2013 09:05 Server niet gestart poort " +
                                      std::to_string(other.port()) + "\n");
  EXPECT_EQ(ReadFileBytes(data.File("Quorim.log")).find("Server gestart"), std::string::npos);
}

// One way to stop the server: the signal sent and the name the log must give for it.
struct StopCase {
  const char* name;
  int signal;
  const char* logged;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class QuorimServerStops : public QuorimServer, public ::testing::WithParamInterface<StopCase> {};

TEST_P(QuorimServerStops, ListensUntilTheSignalThenEndsCleanlyWithALogLine) {
  const StopCase& c = GetParam();
  const int port = FreeLoopbackPort();
  WriteIni(port);
  auto server = Start(data.path());
  const std::string listening = "quorim-server: luistert op poort " + std::to_string(port) + "\n";
  // The signal and the connection must wait for this line; sent earlier, they could reach a
  // process that is not listening yet.
  ASSERT_TRUE(WaitForText(Out(), listening)) << ReadFileBytes(Err());
  EXPECT_TRUE(Connects(port));

  server->Signal(c.signal);
  ASSERT_EQ(server->WaitExit(), 0) << ReadFileBytes(Err());
  // Standard output still holds just the listening line: stopping adds nothing to it.
  EXPECT_EQ(ReadFileBytes(Out()), listening);
  // What the log gets, the journal gets too: one plain line per entry.
  const std::string err = ReadFileBytes(Err());
  // Takes the first line with its line break. Without any line break find gives npos, npos + 1
  // wraps to 0, and the empty string fails the comparison.
  EXPECT_EQ(err.substr(0, err.find('\n') + 1),
            "log: 000 1 10-04-2013 09:05 Server gestart poort " + std::to_string(port) + "\n");
  EXPECT_NE(err.find(std::string(" Server gestopt ") + c.logged + "\n"), std::string::npos) << err;
  // Two line breaks mean two entries, started and stopped, with nothing in between.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(err.find('\r'), std::string::npos) << err;
  EXPECT_FALSE(Connects(port));
  // The computer's clock as --now set it; level 1, number 0.
  const std::string log = ReadFileBytes(data.File("Quorim.log"));
  // The log file ends its lines with CR LF and pads the text to a column, where standard error has
  // a bare LF and one space.
  EXPECT_EQ(log.substr(0, log.find("\r\n") + 2),
            "000 1 10-04-2013 09:05 Server gestart                 poort " + std::to_string(port) + "\r\n");
  EXPECT_NE(log.find(std::string(" Server gestopt                 ") + c.logged + "\r\n"), std::string::npos)
      << log;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuorimServerStops,
                         ::testing::Values(StopCase{"OnSigterm", SIGTERM, "SIGTERM"},
                                           StopCase{"OnSigint", SIGINT, "SIGINT"}),
                         [](const ::testing::TestParamInfo<StopCase>& row) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so the row names are written without spaces.
                           return std::string(row.param.name);
                         });

// What a plain peer gets from 127.0.0.1:port for its bytes before the server
// closes (or a second passes).
std::string PlainExchange(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // A marker instead of an empty string: a caller that expects no bytes must not pass because no
  // socket could be made.
  if (fd < 0) return "<no socket>";
  timeval patience{1, 0};
  // The limit holds for each recv, not for the whole exchange: a peer that keeps the connection
  // open costs one quiet second after its last byte.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  sockaddr_in a = Loopback(port);
  std::string got;
  // MSG_NOSIGNAL turns a send on a closed connection into an error; otherwise SIGPIPE would end
  // the test program. A failed connect also returns an empty string, so a caller that expects one
  // must show separately that the server is up.
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buf[512];
    // Gathers the reply piece by piece. The loop ends on 0, when the peer closes, and on -1, when
    // the second runs out or the read fails.
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return got;
}

// Two plain attempts get no byte back, and the connection after them shows that the empty answers
// came from a live server.
TEST_F(QuorimServer, WithAClubKeyAPlainTerminalGetsNoByteIsLoggedAndTheServerGoesOn) {
  const std::string key = "tY7-Kc2_Qm9rVx4-Pw1nHs6z";
  const int port = FreeLoopbackPort();
  WriteFileBytes(data.File("quorim.ini"),
                 Ini("FALSE", port, scratch.File("stick/")) + "LINK_KEY=" + key + "\r\n");
  auto server = Start(data.path());
  const std::string listening =
      "quorim-server: luistert op poort " + std::to_string(port) + ", alleen met LINK_KEY (TLS)\n";
  ASSERT_TRUE(WaitForText(Out(), listening)) << ReadFileBytes(Err());

  // "L" for member 1 with its CRC, as a plain terminal asks it.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(PlainExchange(port, "L00012D1F"), "");
  // Said once a minute for one address, however often it tries: one line,
  // the log's entry, which the server echoes on standard error.
  const std::string refused = " Verbinding geweigerd 127.0.0.1: no TLS: plain link or no LINK_KEY\n";
  ASSERT_TRUE(WaitForText(Err(), refused)) << ReadFileBytes(Err());
  EXPECT_TRUE(WaitForText(data.File("Quorim.log"), "Verbinding geweigerd           127.0.0.1: no TLS"));
  EXPECT_TRUE(Connects(port));

  // The server is stopped before the entries are counted, so no later line can slip past the
  // count.
  server->Signal(SIGTERM);
  ASSERT_EQ(server->WaitExit(), 0) << ReadFileBytes(Err());
  const std::string err = ReadFileBytes(Err());
  // The first and the last occurrence are at the same place, so two attempts gave one entry.
  EXPECT_EQ(err.find(refused), err.rfind(refused)) << err;
  EXPECT_EQ(err.find("geweigerd ("), std::string::npos) << err;
  // The key itself must not turn up in anything the server writes: standard output, standard error
  // or the log.
  for (const std::string& said :
       {ReadFileBytes(Out()), ReadFileBytes(Err()), ReadFileBytes(data.File("Quorim.log"))})
    EXPECT_EQ(said.find(key), std::string::npos) << said;
}

TEST_F(QuorimServer, ASecondProgramOnItsFolderIsRefusedAndTheServerGoesOn) {
  const int port = FreeLoopbackPort();
  WriteIni(port);
  auto server = Start(data.path());
  ASSERT_TRUE(WaitForText(Out(), "luistert op poort")) << ReadFileBytes(Err());
  // Both programs must give this same text, each behind its own name.
  const std::string inUse = "de datamap " + data.path() + " is al in gebruik door een ander programma\n";

  // From here Out() and Err() name the second program's files; the first server's were read above.
  auto second = Start(data.path());
  EXPECT_EQ(second->WaitExit(), 1);
  EXPECT_EQ(ReadFileBytes(Err()), "quorim-server: " + inUse);

  // The terminal takes the same lock before it opens a window.
  auto terminal = StartProgram({QUORIM_CLIENT_BIN, "--data", data.path()}, false);
  EXPECT_EQ(terminal->WaitExit(), 1);
  EXPECT_EQ(ReadFileBytes(Err()), "quorimclient: " + inUse);

  // Two refused programs have left the first server listening and able to stop normally.
  EXPECT_TRUE(Connects(port));
  server->Signal(SIGTERM);
  EXPECT_EQ(server->WaitExit(), 0);
}

// The live board page beside the terminals: HTTP_PORT in the server's and
// in a local-mode terminal's quorim.ini. A terminal without it loads
// nothing of the page.
std::string PageRequest() { return "GET /api/day/2013-04-10 HTTP/1.1\r\nHost: club\r\n\r\n"; }

TEST_F(QuorimServer, ServesTheLiveBoardPageOnHttpPort) {
  // The terminals' link and the page each listen on a port of their own.
  const int port = FreeLoopbackPort(), httpPort = FreeLoopbackPort();
  WriteFileBytes(data.File("quorim.ini"), Ini("FALSE", port, scratch.File("stick/")) +
                                              "HTTP_PORT=" + std::to_string(httpPort) + "\r\n");
  auto server = Start(data.path());
  ASSERT_TRUE(WaitForText(Out(), "quorim-server: webpagina op poort " + std::to_string(httpPort) + "\n"))
      << ReadFileBytes(Err());
  // Returns when the server closes or stays quiet for a second, so a connection kept open after
  // the reply does not hang the test.
  const std::string reply = PlainExchange(httpPort, PageRequest());
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
  // This quorim.ini says nothing about names, so the page must leave them out by default.
  EXPECT_NE(reply.find(R"("names":false)"), std::string::npos) << reply;
  server->Signal(SIGTERM);
  EXPECT_EQ(server->WaitExit(), 0);
  EXPECT_FALSE(Connects(httpPort));
}

// Linux lists each mapped file of a process in /proc/PID/maps, loaded shared libraries included. A
// part of the path is enough, so a version number behind the name does not matter.
bool MapsHold(pid_t pid, const std::string& library) {
  return ReadFileBytes("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

TEST_F(QuorimServer, TheTerminalLoadsThePageOnlyWhenHttpPortIsSet) {
  // Set in the test's own environment for the terminals to inherit. It can be unset once the
  // second one has started, because a running process keeps its own copy.
  setenv("QUORIM_FIRST_PAINT", "print", 1);
  const std::string ini = "[Settings]\r\nDISABLE_TOUCH=TRUE\r\nBACKUP_DIR=" + scratch.File("stick/") + "\r\n";
  WriteFileBytes(data.File("quorim.ini"), ini);
  {
    // The braces destroy the first terminal's object before the folder is used again; a program
    // still holding the folder would have the second terminal refused.
    auto terminal =
        StartProgram({QUORIM_CLIENT_BIN, "--data", data.path(), "--now", "2013-04-10 09:05:00"}, false);
    ASSERT_TRUE(WaitForText(Out(), "first paint")) << ReadFileBytes(Err());
    EXPECT_FALSE(MapsHold(terminal->Pid(), "libquorim_web.so"));
    EXPECT_FALSE(MapsHold(terminal->Pid(), "libQt6HttpServer"));
  }
  const int httpPort = FreeLoopbackPort();
  WriteFileBytes(data.File("quorim.ini"), ini + "HTTP_PORT=" + std::to_string(httpPort) + "\r\n");
  auto terminal =
      StartProgram({QUORIM_CLIENT_BIN, "--data", data.path(), "--now", "2013-04-10 09:05:00"}, false);
  unsetenv("QUORIM_FIRST_PAINT");
  ASSERT_TRUE(WaitForText(Out(), "first paint")) << ReadFileBytes(Err());
  WaitForListener(httpPort);  // the page starts after the board's first paint
  const std::string reply = PlainExchange(httpPort, PageRequest());
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply << ReadFileBytes(Err());
  // Also proves that the library name is spelled right: with a wrong name the check for its
  // absence above would pass for nothing.
  EXPECT_TRUE(MapsHold(terminal->Pid(), "libquorim_web.so"));
}

}  // namespace
}  // namespace quorim::testing
