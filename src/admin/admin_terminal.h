#pragma once
// The terminal as the administration sees it: everything below plus the
// member screen, the settings dialog, backup and restore.
#include <string>

#include "admin/admin_state.h"
#include "touch/touch_terminal.h"

namespace quorim {

struct AdminTerminal : TouchTerminal {
  using TouchTerminal::TouchTerminal;

  AdminState admin;

  void EnrolTouchedKey(const std::string& identity) override;
};

}  // namespace quorim
