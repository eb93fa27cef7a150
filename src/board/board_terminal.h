#pragma once
// The terminal as the board screen sees it: every subsystem's state below it.
#include "admin/admin_terminal.h"

namespace quorim {

struct BoardTerminal : AdminTerminal {
  using AdminTerminal::AdminTerminal;
};

}  // namespace quorim
