// The side buttons that move the board by hour, day or week.
#include "board/board_screen.h"
#include "board/board_terminal.h"
#include "core/calendar.h"
#include "reservation/board_render.h"

namespace quorim {

// One press moves two slots, and the result is held between 0 and the limit: with a limit of 36, a
// step forward from 35 gives 37 and is brought back to 36.
void MoveBoardByHour(BoardTerminal& t, bool forward) {
  BoardState& b = t.board;
  int slot = b.BoardSlot + (forward ? 2 : -2);
  const int limit = b.HalfHourRows ? 42 : 36;
  if (slot < 0) slot = 0;
  if (slot > limit) slot = limit;
  b.BoardSlot = static_cast<int16>(slot);
  if (!forward || !b.HalfHourRows) AlignWithFridayRule(t, b.BoardSlot, b.BoardDate);
  b.BoardFollowsClock = false;
  DrawRows(t);
}

void MoveBoardByDayOrWeek(BoardTerminal& t, bool forward) {
  BoardState& b = t.board;
  const bool byDay = b.NavigationUnit == kUnitDay;
  const DayOfYearResult clock = DayOfYear(t.clock.ClockDate);
  const DayOfYearResult board = DayOfYear(b.BoardDate);
  const int cd = clock.day, cy = clock.year, cw = clock.week;
  const bool playing = t.session.BoardClickMode == kClickPlay;

  // While playing only today and the next day can be shown.
  if (playing && byDay) {
    if (!forward && !(cd < board.day)) return;
    if (forward && cd != board.day) return;
  }

  int day = board.day + (forward ? 1 : -1) * (byDay ? 1 : 7);
  int year = board.year;
  NormalizeDayOfYear(day, year);

  const bool oldHalfHourRows = b.HalfHourRows;
  const bool oldInSeason = b.InSeason;
  b.HalfHourRows = false;
  // The begin day belongs to the season, the end day does not.
  b.InSeason = t.linkState.SeasonBeginDay <= day && day < t.linkState.SeasonEndDay;
  if (oldHalfHourRows || b.InSeason != oldInSeason) SetCourtCaptions(t);

  const int nw = WeekOfYear(day, year);
  // Each direction has its own limit, counted in weeks from the clock's week; IdleLogout sets them
  // back to 4 ahead and 1 back.
  if (forward ? WeeksAheadOfClock(nw, year, cw, cy) > b.WeeksAhead
              : WeeksBackOfClock(nw, year, cw, cy) > b.WeeksBack) {
    return;
  }

  if (playing && byDay && !forward) {
    GoToToday(t);
  } else {
    b.BoardFollowsClock = false;
    // The play window reaches only the first slots of the next day, so the board opens there at
    // slot 0. With the clock at slot 46 and a window of 4, slots 0 to 2 qualify.
    if (playing && byDay && forward) b.BoardSlot = 0;
  }
  b.BoardDate = DateFromDayOfYear(day, year);
  RedrawBoard(t);
}

// Goes round from hour to day to week and back to hour. The board stays where it is; the next
// press of button 1 or 2 uses the new unit.
void NextNavigationUnit(BoardTerminal& t) {
  BoardState& b = t.board;
  b.NavigationUnit = b.NavigationUnit == kUnitHour  ? kUnitDay
                     : b.NavigationUnit == kUnitDay ? kUnitWeek
                                                    : kUnitHour;
  SetNavigationCaptions(t);
  t.ui().Refresh(Surface::Board);
}

}  // namespace quorim
