#pragma once
// The terminal as the reservation logic sees it: the link's view plus the
// board's position and marks, and the session of the member logged in.
#include "link/link_terminal.h"
#include "reservation/board_state.h"
#include "reservation/session_state.h"

namespace quorim {

struct ReservationTerminal : LinkTerminal {
  using LinkTerminal::LinkTerminal;

  BoardState board;
  SessionState session;

  // A button of the action menu was pressed; the layer that knows every
  // action dispatches it.
  virtual void MenuActionClicked(int index) = 0;
};

}  // namespace quorim
