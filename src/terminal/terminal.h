#pragma once
// Everything the terminal holds for the whole run, created once by the program
// and fresh by every test: the one place that knows every subsystem.
#include <memory>
#include <string>
#include <vector>

#include "board/board_terminal.h"
#include "lights/court_lights.h"
#include "lights/lights_devices.h"
#include "serving/served_changes.h"

namespace quorim {

// The outside world as the logic sees it. Unset services fall back to safe
// defaults (no screens, no sound, no server, no touch probe, no card
// readers, no sockets, no lights).
struct Services : CoreServices, LinkServices, TouchServices, CardServices, LightsServices {};

struct Terminal final : BoardTerminal, ServedChanges {
  explicit Terminal(const Services& services = {});

  void Shutdown() override;
  void MenuActionClicked(int index) override;

  // What other terminals ask of the serving side, under this terminal's rules.
  std::vector<std::string> ServeReservation(const ReservationRequest& request) override;
  bool ServeStoreMember(int16 member, const MemberRecord& record) override;
  std::vector<std::string> ServePlayChange(int connection, const PlayChangeRequest& change) override;
  void TickFollowers() override;

  // The court lights of the data owner; null when off (terminal/court_lights_wiring.h).
  LightsMaker* lightsMaker = nullptr;
  std::unique_ptr<CourtLights> lights;
};

}  // namespace quorim
