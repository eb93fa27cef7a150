#pragma once
// The terminal as the board screen sees it: every subsystem's state below it.
#include "admin/admin_terminal.h"

namespace quorim {

struct BoardTerminal : AdminTerminal {
  using AdminTerminal::AdminTerminal;

  // What else follows the one-second tick, after the board's own steps.
  virtual void TickFollowers() {}
};

}  // namespace quorim
