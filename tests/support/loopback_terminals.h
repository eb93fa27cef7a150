#pragma once
// Terminals on real loopback sockets, for the link's flow tests and
// benchmarks: a local-mode terminal that serves on a free port, and a
// client-mode terminal whose waits run Qt's event loop.
#include <QTcpServer>
#include <memory>
#include <string>

#include "core/computer_clock.h"
#include "core/member_record.h"
#include "link/client_link.h"
#include "platform/qt_socket_control.h"
#include "serving/serving_socket.h"
#include "support/loop_ui.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim::testing {

inline quint16 FreeLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// A member valid for years, no turn card.
inline void ValidMember(Terminal& t, int n, const std::string& name) {
  MemberRecord& m = t.Members[n];
  SetField(m.Name, name);
  m.Kind = kMember;
  m.TurnLimit = -1;
  SetField(m.SecretCode, "1234");
  SetField(m.ValidFrom, "01-01-2000");
  SetField(m.ValidUntil, "31-12-2030");
}

// Wednesday 10 April 2013, 09:05, serving on a free port once Open() ran.
struct ServingTerminal {
  QtSocketControl sockets;
  TestTerminal tt{{2013, 4, 10, 9, 5, 0}};
  quint16 port = FreeLoopbackPort();
  explicit ServingTerminal(const std::string& linkKey = "") {
    Services s;
    s.sockets = &sockets;
    tt.UseServices(s);
    t().settings.InternetEnabled = true;
    t().settings.ServerPort = std::to_string(port);
    t().settings.LinkKey = linkKey;
    tt.StartClock();
    t().board.BoardDate = "04-10-2013";
  }
  Terminal& t() { return tt.t(); }
  void Open() { OpenServingSocket(t().serving); }
};

// A client-mode terminal of the server at this port; Start() runs its start-up.
struct ClientTerminal {
  TempDir dir;
  LoopUi ui;
  ManualClock computer{{2000, 1, 1, 0, 0, 0}};
  QtSocketControl socket;
  ClientLink link{socket};
  std::unique_ptr<Terminal> terminal;
  explicit ClientTerminal(quint16 port, const std::string& linkKey = "") {
    Services s;
    s.link = &link;
    s.ui = &ui;
    s.computerClock = &computer;
    terminal = std::make_unique<Terminal>(s);
    ui.Bind(terminal.get());
    link.Attach(*terminal);
    terminal->settings.DataDirectory = dir.path();
    WriteFileBytes(dir.File("quorim.ini"), "[Settings]\r\nCLIENT=TRUE\r\nHOST=127.0.0.1\r\nPORT=" +
                                               std::to_string(port) + "\r\nLINK_KEY=" + linkKey + "\r\n");
  }
  Terminal& t() { return *terminal; }
};

}  // namespace quorim::testing
