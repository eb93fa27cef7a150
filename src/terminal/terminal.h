#pragma once
// Everything the terminal holds for the whole run, created once by the program
// and fresh by every test: the one place that knows every subsystem.
#include <string>
#include <vector>

#include "board/board_terminal.h"
#include "serving/served_changes.h"

namespace quorim {

// The outside world as the logic sees it. Unset services fall back to safe
// defaults (no screens, no sound, no server, no touch probe, no sockets).
struct Services : CoreServices, LinkServices, TouchServices {};

struct Terminal final : BoardTerminal, ServedChanges {
  explicit Terminal(const Services& services = {});

  void Shutdown() override;
  void MenuActionClicked(int index) override;

  // What other terminals ask of the serving side, under this terminal's rules.
  std::vector<std::string> ServeReservation(const ReservationRequest& request) override;
  bool ServeStoreMember(int16 member, const MemberRecord& record) override;
  std::vector<std::string> ServePlayChange(int connection, const PlayChangeRequest& change) override;
};

}  // namespace quorim
