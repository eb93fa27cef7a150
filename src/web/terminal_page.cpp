// The page's view of the terminal that owns the data, and its start.
#include <iostream>

#include "core/calendar.h"
#include "core/core_terminal.h"
#include "core/day_board.h"
#include "web/live_board.h"

namespace quorim {

PageSources TerminalPageSources(CoreTerminal& t) {
  PageSources sources;
  sources.day = [&t](const std::string& monthFirst, std::string& error) {
    return StoredDay(t, monthFirst, error);
  };
  // Only the name leaves the member table, as the board shows it.
  sources.name = [&t](int member) -> std::string {
    if (!MemberTable::Valid(member)) return {};
    const std::string& name = t.Members[member].Name;
    return TrimRight(name.substr(0, name.find('\0')));
  };
  sources.clock = &t.computerClock();
  return sources;
}

std::unique_ptr<LiveBoard> OpenLiveBoard(CoreTerminal& t, const std::string& address,
                                         const LiveBoard::Maker& make) {
  if (t.settings.ClientMode) return nullptr;  // the club server owns a client's days
  PageOptions options;
  std::string error, warning;
  if (!PageOptionsOf(t.settings, options, error)) {
    if (!error.empty()) std::cerr << "quorim: " << error << ": geen webpagina\n";
    return nullptr;
  }
  options.address = address;
  auto page = std::make_unique<LiveBoard>(TerminalPageSources(t), t.dayChanges);
  const bool started = page->Start(options, make, error, warning);
  if (!warning.empty()) std::cerr << "quorim: " << warning << '\n';
  if (!started) {
    std::cerr << "quorim: webpagina niet gestart op poort " << options.port << ": " << error << '\n';
    return nullptr;
  }
  return page;
}

}  // namespace quorim
