#pragma once
// A terminal whose screens are real forms on the Qt UI host: its clocks at
// 14:05 on Wednesday 10 April 2013, the board on that day. For the board's
// screen tests, which make the forms they look at.
#include <memory>

#include "board/board_screen.h"
#include "core/computer_clock.h"
#include "core/software_clock.h"
#include "platform/qt_ui_host.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim::testing {

struct BoardOnScreen {
  BoardOnScreen(int boardSlot, bool halfHourRows) : clock({2013, 4, 10, 14, 5, 0}) {
    Services services;
    services.computerClock = &clock;
    services.ui = &ui;
    t = std::make_unique<Terminal>(services);
    t->settings.DataDirectory = dir.path();
    t->settings.TouchDisabled = true;
    t->clock.ClockStarted = false;
    AdvanceClock(*t);
    t->board.LastMinuteSeen = 5;
    t->board.BoardDate = "04-10-2013";
    t->board.BoardSlot = static_cast<int16>(boardSlot);
    t->board.HalfHourRows = halfHourRows;
  }

  TempDir dir;
  ManualClock clock;
  QtUiHost ui;
  std::unique_ptr<Terminal> t;
};

}  // namespace quorim::testing
