#pragma once
// The terminal as the board screen sees it: every subsystem's state below it.
#include "admin/admin_terminal.h"

namespace quorim {

struct BoardTerminal : AdminTerminal {
  using AdminTerminal::AdminTerminal;

  // "Einde": the orderly exit, which the composition root owns.
  virtual void Shutdown() = 0;
};

}  // namespace quorim
