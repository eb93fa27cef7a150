#pragma once
// The terminal as the touch-key reader sees it: the reservation view (a
// touched key starts a login) plus the reader's session and its library.
#include <string>

#include "reservation/reservation_terminal.h"
#include "touch/touch_state.h"

namespace quorim {

class TouchLibrary;

struct TouchServices {
  TouchLibrary* touch = nullptr;
};

struct TouchTerminal : ReservationTerminal {
  TouchTerminal(const CoreServices& core, const LinkServices& link, const TouchServices& touchServices)
      : ReservationTerminal(core, link), touchLibrary_(touchServices.touch) {}

  TouchState touch;
  TouchLibrary* touchLibrary() const { return touchLibrary_; }

  // A key touched while the member screen is shown: the screen enrols it.
  virtual void EnrolTouchedKey(const std::string& identity) = 0;

 private:
  TouchLibrary* touchLibrary_;
};

}  // namespace quorim
