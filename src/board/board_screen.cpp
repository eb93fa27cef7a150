/*
 * Sets the board up at start-up, sends each side button to its action and puts the board back to
 * its logged-out state. The load step fills the captions and draws the board before it opens the
 * touch reader, the serving socket and the card reader. These functions write to the face in
 * t.board and then ask the host for a refresh, so a change to the face shows after that call.
 */
#include "board/board_screen.h"

#include <cstdint>

#include "board/board_terminal.h"
#include "board/login.h"
#include "core/configuration.h"
#include "core/dialogs.h"
#include "link/member_hold.h"
#include "reservation/board_render.h"
#include "reservation/presence.h"
#include "reservation/reservation_rules.h"
#include "serving/serving_socket.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

// A player that is still open is closed before it gets its file. A failed Open only clears
// SoundAvailable, so the load step goes on without sound.
void OpenSound(BoardTerminal& t) {
  SoundPlayer& player = t.sound();
  player.SetWait(false);
  if (player.Mode() != SoundPlayer::kModeNotOpen) player.Command("Close");
  player.SetFileName(t.settings.DataDirectory + "TRAIN2" + ".WAV");
  t.board.SoundAvailable = true;
  if (!player.Command("Open")) t.board.SoundAvailable = false;
}

}  // namespace

std::string LoginCaption() { return TwoLines("Inloggen op", "lidnumer"); }

void SetNavigationCaptions(BoardTerminal& t) {
  const char* unit = "Uur";
  if (t.board.NavigationUnit == kUnitDay) unit = "Dag";
  if (t.board.NavigationUnit == kUnitWeek) unit = "Week";
  t.board.face.CmdDo[1].caption = TwoLines(unit, "achteruit");
  t.board.face.CmdDo[2].caption = TwoLines(unit, "vooruit");
}

void BoardLoadStep(BoardTerminal& t) {
  BoardState& b = t.board;
  b.LastMidnightHour = b.LastBackupHour = CurrentSlot(t);
  SetTodayButton(t);

  b.face.CmdDo[1].caption = TwoLines("Uur", "achteruit");
  b.face.CmdDo[2].caption = TwoLines("Uur", "vooruit");
  b.face.CmdDo[3].caption = "Meer...";
  b.face.CmdDo[4].caption = LoginCaption();
  if (t.settings.ClientMode) {
    b.face.CmdDo[5].caption = "Einde";
    b.face.CmdDo[5].visible = true;
  } else {
    b.face.CmdDo[5].caption = TwoLines("Inloggen op", "naam");
    // In local mode the button starts hidden, and ClickSideButton ignores it as long as it is.
    b.face.CmdDo[5].visible = false;
  }

  RedrawBoard(t);
  PresenceCheck(t);

  if (!t.settings.ClientMode) {
    if (!t.settings.TouchDisabled) OpenTouchReader(t);
    // A terminal served from the first moment is judged by today's date and
    // the hour: the clock runs before the port listens.
    if (t.settings.InternetEnabled && !t.clock.ClockStarted) StartClockNow(t);
    OpenServingSocket(t.serving);
  }
  t.cardLogin.Open();  // local mode only; it says why a client opens none

  b.BlinkMinute = 5;
  // While this is set and nobody is busy, the hourly jobs take the board to the current hour at
  // minute 0; moving the board by hand clears it.
  b.BoardFollowsClock = true;
  OpenSound(t);
  t.ui().Refresh(Surface::Board);
}

void ClickSideButton(BoardTerminal& t, int index) {
  if (index < 0 || index > 5) return;
  if (t.linkState.RequestPending) return;
  // A hidden button cannot be pressed.
  if (!t.board.face.CmdDo[static_cast<std::size_t>(index)].visible) return;
  // Restarts both idle countdowns, 120 seconds to the return and 300 to the logout. It stands
  // after the tests above, so an ignored press does not count as activity.
  t.board.ReturnMark = t.board.TickCount;
  t.board.LogoutMark = t.board.TickCount;
  switch (index) {
    case 0:
      GoToToday(t);
      break;
    case 1:
    case 2:
      if (t.board.NavigationUnit == kUnitHour) {
        MoveBoardByHour(t, index == 2);
      } else {
        MoveBoardByDayOrWeek(t, index == 2);
      }
      break;
    case 3:
      NextNavigationUnit(t);
      break;
    case 4:
      ClickLogin(t);
      break;
    case 5:
      if (t.settings.ClientMode) t.Shutdown();
      break;
  }
}

void IdleLogout(BoardTerminal& t) {
  SessionState& s = t.session;
  // Both numbers are read first because ManagerMember is cleared below, while the holds are
  // released at the very end.
  const int16 member = s.CurrentMember, manager = s.ManagerMember;
  s.BoardClickMode = kClickNone;
  BoardFace& face = t.board.face;
  for (int i = 1; i <= 3; ++i) face.CmdDo[static_cast<std::size_t>(i)].visible = true;
  s.MemberOnBoard = false;
  face.CmdDo[4].caption = LoginCaption();
  face.CmdDo[4].colour = kSideButtonColour;
  t.board.WeeksAhead = 4;
  t.board.WeeksBack = 1;
  s.ManagerMember = 0;
  s.ManagerMode = false;
  t.ui().Refresh(Surface::Board);
  for (Dialog d : {Dialog::Keypad, Dialog::Info, Dialog::Menu}) {
    if (t.ui().IsShown(d)) t.ui().Hide(d);
  }
  // The marks go last: in client mode each is a request whose wait runs the
  // tick again, which must find the session already ended.
  auto release = [&t](int16 n) {
    // A ManagerMember of 0 means there is none; the range test skips it.
    if (n >= 1 && n <= kMaxMember) HoldMember(t, n, false);
  };
  release(member);
  // A manager who is also the current member is released once, not twice.
  if (manager != member) release(manager);
}

}  // namespace quorim
