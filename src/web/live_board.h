#pragma once
// The live board page, a component of the program that owns the data (a
// local-mode terminal or the club server): made only when HTTP_PORT is set,
// it serves the page through a server its caller makes (the module the
// terminal loads, or Qt linked in) and tells the page's live streams of
// every day that the "day changed" notice reports.
#include <functional>
#include <memory>
#include <string>

#include "core/day_changes.h"
#include "core/settings.h"
#include "web/board_site.h"
#include "web/web_site.h"

namespace quorim {

struct CoreTerminal;

// Who may open the page when HTTP_ALLOW is empty: this machine and the
// private address ranges of a club's own network.
inline constexpr const char* kPrivateRanges =
    "127.0.0.0/8, ::1, 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, 169.254.0.0/16, fc00::/7, fe80::/10";

struct PageOptions {
  int port = 0;  // 0: any free port
  bool names = false;
  std::string allow;    // as HTTP_ALLOW holds it
  std::string address;  // empty: every interface
};

// False when there is to be no page: HTTP_PORT empty (error stays empty) or
// no port (error says so).
bool PageOptionsOf(const Settings& settings, PageOptions& options, std::string& error);

class LiveBoard {
 public:
  using Maker = std::function<std::unique_ptr<WebServer>(WebSite&)>;

  LiveBoard(PageSources sources, DayChanges& changes);
  ~LiveBoard();
  LiveBoard(const LiveBoard&) = delete;
  LiveBoard& operator=(const LiveBoard&) = delete;

  // False, and why in error, when the page cannot be served; warning says
  // what was taken instead of an HTTP_ALLOW that does not read.
  bool Start(const PageOptions& options, const Maker& make, std::string& error, std::string& warning);
  int Port() const;
  BoardSite* site() { return site_.get(); }

 private:
  PageSources sources_;
  DayChanges& changes_;
  int listener_ = 0;
  std::unique_ptr<BoardSite> site_;
  std::unique_ptr<WebServer> server_;  // goes before the site it calls
};

// What the page reads of a terminal: its stored days, its members' names as
// the board shows them, its computer clock.
PageSources TerminalPageSources(CoreTerminal& t);
// The program's page when HTTP_PORT is set and the program owns the data;
// null otherwise, and why on standard error when it could not start.
std::unique_ptr<LiveBoard> OpenLiveBoard(CoreTerminal& t, const std::string& address,
                                         const LiveBoard::Maker& make);

}  // namespace quorim
