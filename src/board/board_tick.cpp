// Timer1: the one-second tick that drives the terminal.
#include "admin/backup.h"
#include "board/board_screen.h"
#include "board/board_terminal.h"
#include "core/calendar.h"
#include "core/software_clock.h"
#include "reservation/board_render.h"
#include "reservation/presence.h"

namespace quorim {

namespace {

constexpr int32 kReturnSeconds = 120;
constexpr int32 kLogoutSeconds = 300;
constexpr int32 kHourJobSeconds = 10;

// An untouched board goes back to the current hour.
void ReturnToNow(BoardTerminal& t) {
  BoardState& b = t.board;
  if (TickDifference(b.ReturnMark, b.TickCount) < kReturnSeconds) return;
  if (t.session.BoardClickMode == kClickNone) {
    int s = 2 * ClockHour(t) - 2;
    if (s < 0) s = 0;
    int16 slot;
    if (b.HalfHourRows) {
      slot = static_cast<int16>(s > 42 ? 42 : s);
    } else {
      slot = static_cast<int16>(s > 36 ? 36 : s);
      AlignWithFridayRule(t, slot, b.BoardDate);
    }
    if (slot != b.BoardSlot) GoToToday(t);
    b.BoardFollowsClock = true;
  }
  b.ReturnMark = b.TickCount;
}

// In both modes: a session left open at a public terminal would let anyone
// cancel the member's booking or change the code.
void LogoutWhenIdle(BoardTerminal& t) {
  BoardState& b = t.board;
  if (TickDifference(b.LogoutMark, b.TickCount) < kLogoutSeconds) return;
  if (t.session.BoardClickMode != kClickNone) {
    // A request that waits is the member at work; the logout follows it.
    if (t.linkState.RequestPending) return;
    IdleLogout(t);
  } else {
    b.LogoutMark = b.TickCount;
  }
}

// The clock steps on at the computer's minute m, and the hour label shows it.
void TakeComputerMinute(BoardTerminal& t, int m) {
  t.board.LastMinuteSeen = static_cast<int16>(m);
  AdvanceClock(t);
  t.board.face.LblUur.text = t.clock.ClockTime.substr(0, 5);
}

void FollowComputerMinute(BoardTerminal& t) {
  const int m = t.computerClock().Now().minute;
  // A local clock that has not started yet starts at once, also during minute
  // 0 of an hour: waiting for the next minute left the terminal without a date
  // (and the rules without "today") for up to a minute after start-up.
  if (!t.clock.ClockStarted) {
    StartClockNow(t);
    return;
  }
  if (m == t.board.LastMinuteSeen) return;
  TakeComputerMinute(t, m);
  t.ui().Refresh(Surface::Board);
}

void HourlyJobs(BoardTerminal& t, int mm) {
  BoardState& b = t.board;
  if (TickDifference(b.HourMark, b.TickCount) < kHourJobSeconds) return;
  if (mm != b.LastClockMinute) {
    if (mm == 0) {
      const int h = ClockHour(t);
      if (h == 0 && b.LastMidnightHour != 0) SetTodayButton(t);
      b.LastMidnightHour = static_cast<int16>(h);
      if (h == 1 && b.LastBackupHour != 1 && !t.settings.ClientMode) BackupStep(t);
      b.LastBackupHour = static_cast<int16>(h);
    }
    b.LastClockMinute = static_cast<int16>(mm);
  }
  if (mm != b.BlinkMinute) {
    if (mm == 0 && !b.BlinkPhase[0]) {
      for (int c = 0; c < 4; ++c) b.CourtBlinking[static_cast<std::size_t>(c)] = false;
      if (t.session.BoardClickMode == kClickNone && b.BoardFollowsClock) GoToToday(t);
      b.BlinkMinute = 0;
    }
    if (mm != 0) b.BlinkMinute = static_cast<int16>(mm);
  }
  if (mm != b.BlinkCheckMinute) {
    if (mm == 10 || mm == 40) PresenceCheck(t);
    b.BlinkCheckMinute = static_cast<int16>(mm);
  }
  if (!b.BlinkPhase[0] && !b.BlinkPhase[1]) b.HourMark = b.TickCount;
}

}  // namespace

void StartClockNow(BoardTerminal& t) {
  TakeComputerMinute(t, t.computerClock().Now().minute);
  // A local clock starts after the load step's first lines: the today button
  // and the midnight job get the date and hour those could not know.
  SetTodayButton(t);
  t.board.LastMidnightHour = static_cast<int16>(ClockHour(t));
  t.ui().Refresh(Surface::Board);
}

void OneSecondTick(BoardTerminal& t) {
  BoardState& b = t.board;
  b.TickCount = b.TickCount >= 65535 ? 0 : b.TickCount + 1;
  ReturnToNow(t);
  LogoutWhenIdle(t);
  FollowComputerMinute(t);
  HourlyJobs(t, ClockMinute(t));
  FlashUnconfirmedCourts(t);
  if (t.linkState.BoardRefreshPending) {
    t.linkState.BoardRefreshPending = false;
    DrawRows(t);
  }
  t.TickFollowers();
}

}  // namespace quorim
