#pragma once
// The terminal as the board screen sees it: every subsystem's state below it,
// and the card reader whose cards log in here.
#include "admin/admin_terminal.h"
#include "board/card_login.h"

namespace quorim {

struct BoardTerminal : AdminTerminal {
  BoardTerminal(const CoreServices& core, const LinkServices& link, const TouchServices& touchServices,
                const CardServices& cards)
      : AdminTerminal(core, link, touchServices), cardLogin(*this, cards.cards) {}

  CardLogin cardLogin;

  // What else follows the one-second tick, after the board's own steps.
  virtual void TickFollowers() {}
};

}  // namespace quorim
