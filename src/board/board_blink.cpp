// Courts of the running hour whose players have not all confirmed flash red:
// one second red, one second their own colour.
#include "board/board_screen.h"
#include "board/board_terminal.h"
#include "core/calendar.h"
#include "core/software_clock.h"

namespace quorim {

namespace {

// First button of the row that starts at slot r, or -1 when no row of the
// board starts there (within the given number of slots after BoardSlot).
int RowBase(const BoardState& b, int r, int halfHourReach) {
  const int offset = r - b.BoardSlot;
  if (b.HalfHourRows) {
    if (offset < 0 || offset > halfHourReach) return -1;
    return offset * 4;
  }
  // With hour rows a slot between two row starts has no buttons.
  if (offset < 0 || offset > 10 || offset % 2 != 0) return -1;
  return offset * 2;
}

// One phase of one blink row: paint the flagged courts red (saving their
// colour) or paint the saved colours back; then the phase flips. Only a court
// still shown red is painted back: flags that arrive in a red second, or a
// redraw in between, leave courts that this row never painted.
void FlipRow(BoardTerminal& t, int row, int base) {
  BoardState& b = t.board;
  const bool red = b.BlinkPhase[static_cast<std::size_t>(row)];
  bool painted = false;
  for (int c = 0; c < 4; ++c) {
    const auto entry = static_cast<std::size_t>(row * 4 + c);
    if (!b.CourtBlinking[entry]) continue;
    ButtonFace& button = b.face.CmdTerrein[static_cast<std::size_t>(base + c)];
    if (!red) {
      b.CourtColour[entry] = button.colour;
      button.colour = kBlinkRed;
      painted = true;
    } else if (button.colour == kBlinkRed) {
      button.colour = b.CourtColour[entry];
      painted = true;
    }
  }
  b.BlinkPhase[static_cast<std::size_t>(row)] = !red;
  // An idle board with nothing flashing is not repainted every second.
  if (painted) t.ui().Refresh(Surface::Board);
}

}  // namespace

void FlashUnconfirmedCourts(BoardTerminal& t) {
  BoardState& b = t.board;
  // A board on another day than the clock only ends its red seconds: a phase
  // frozen red at midnight kept the top-of-hour return from taking an
  // untouched board into the new day.
  const bool today = DayOfYear(t.clock.ClockDate).day == DayOfYear(b.BoardDate).day;
  if (!today && !b.BlinkPhase[0] && !b.BlinkPhase[1]) return;
  const int mm = ClockMinute(t);

  int r = 2 * ClockHour(t);
  if (mm < 10) r = r == 0 ? 46 : r - 2;
  const int base = RowBase(b, r, 4);
  if (base >= 0 && (b.BlinkPhase[0] || (mm >= 10 && today))) FlipRow(t, 0, base);

  // The half hour of the clock, as the presence check counts it: CurrentSlot
  // stays on the full hour with hour rows out of season, which would flash the
  // half-past flags on the full hour's row.
  int r2 = 2 * ClockHour(t) + (mm >= 30 ? 1 : 0);
  if (mm >= 30 && mm < 40) {
    r2 = r2 <= 2 ? 47 : r2 - 2;
  } else if (mm < 30) {
    r2 = r2 <= 1 ? 47 : r2 - 1;
  }
  const int base2 = RowBase(b, r2, 5);
  const bool paintBackOnly = (mm >= 30 && mm < 40) || !today;
  if (base2 >= 0 && (!paintBackOnly || b.BlinkPhase[1])) FlipRow(t, 1, base2);
  // Nothing of another day is painted red; a phase left red there (its row
  // not on the board) would stay red for good.
  if (!today) b.BlinkPhase.fill(false);
}

}  // namespace quorim
