#pragma once
// Everything the terminal holds for the whole run, created once by the program
// and fresh by every test: the one place that knows every subsystem.
#include <string>
#include <vector>

#include "board/board_terminal.h"

namespace quorim {

// The outside world as the logic sees it. Unset services fall back to safe
// defaults (no screens, no sound, no server, no touch probe, no card
// readers, no sockets).
struct Services : CoreServices, LinkServices, TouchServices, CardServices {};

struct Terminal final : BoardTerminal {
  explicit Terminal(const Services& services = {});

  void Shutdown() override;
  void MenuActionClicked(int index) override;
  std::vector<std::string> ServeReservation(const ReservationRequest& request) override;
  bool ServeStoreMember(int16 member, const MemberRecord& record) override;
  std::vector<std::string> ServePlayChange(int connection, const PlayChangeRequest& change) override;
};

}  // namespace quorim
