// The buttons of the action menu (CmdAction 0 to 14).
#include "terminal/menu_actions.h"

#include <string>

#include "admin/backup.h"
#include "admin/settings_dialog.h"
#include "board/board_screen.h"
#include "board/login.h"
#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/member_marks.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "link/member_hold.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/booking_texts.h"
#include "reservation/fixed_hours.h"
#include "reservation/presence.h"
#include "reservation/undo_on_failure.h"
#include "serving/serving_socket.h"
#include "terminal/terminal.h"
#include "touch/touch_reader.h"

namespace quorim {

namespace {

// A message over the hidden menu; the menu comes back only after OK.
void MessageOverMenu(Terminal& t, const std::string& text) {
  t.ui().Hide(Dialog::Menu);
  if (ShowMessage(t, text)) t.ui().ShowModal(Dialog::Menu);
}

// ValidFrom is stored day first and is swapped to match the clock's date before the days are
// counted. A member whose first valid day is today passes; a later one gets the message and keeps
// the menu.
void Reserve(Terminal& t, MemberRecord& m) {
  if (DaysBetween(t.clock.ClockDate, SwapDayMonth(m.ValidFrom)) > 0) {
    MessageOverMenu(t, TwoLines("U kunt slechts reserveren vanaf", LongDateText(m.ValidFrom)));
    return;
  }
  HandOverBoard(t, kClickReserve);
}

void Play(Terminal& t, const MemberRecord& m) {
  BoardFace& board = t.board.face;
  board.CmdDo[3].visible = false;
  const bool coach = m.Kind == kCoach;
  t.session.ReservationType = coach ? kReserveLesson : kReserveOrdinary;
  // The limit is 20 for a coach and 22 for others: at hour 21 a coach gets the two day buttons,
  // while another member has them hidden.
  if (ClockHour(t) >= (coach ? 20 : 22)) {
    // Late in the evening the member may turn to the next day.
    board.CmdDo[1].caption = TwoLines("Dag", "achteruit");
    board.CmdDo[2].caption = TwoLines("Dag", "vooruit");
    t.board.NavigationUnit = kUnitDay;
  } else {
    board.CmdDo[1].visible = false;
    board.CmdDo[2].visible = false;
  }
  GoToToday(t);
  HandOverBoard(t, kClickPlay);
}

// Half-hour rows cover 6 slots, the other layout 11: with BoardSlot 20 the shown slots are 20 to
// 25, or 20 to 30.
bool SlotOnShownRows(const Terminal& t, int slot) {
  const int offset = slot - t.board.BoardSlot;
  return offset >= 0 && offset <= (t.board.HalfHourRows ? 5 : 10);
}

// In client mode the cancel is only sent to the server; otherwise the day and the member are
// changed here and saved together. Nothing happens without a reservation.
void CancelReservation(Terminal& t, int member) {
  MemberRecord& m = t.Members[member];
  if (m.HasReservation == 0) return;
  // Copied before the date field and the week ban change the record, so the save below gets the
  // member as it was.
  const MemberRecord memberBefore = m;
  bool saved = true;
  const std::string date = TrimRight(m.ReservationDate);
  SetField(m.ReservationDate, date);
  const bool late = IsLateCancellation(t);
  bool confirmed = true;
  if (late) {
    ApplyWeekBan(t, date);
    t.ui().Hide(Dialog::Menu);
    // The answer does not stop the cancellation; it only decides whether the menu comes back
    // afterwards.
    confirmed = ShowMessage(t, "Annulatie komt te laat.");
  }
  const int slot = m.ReservationSlot;
  // The record counts courts from 1, the day board from 0: court 3 becomes 2, and its players are
  // places 8 to 11.
  const int court = m.ReservationCourt - 1;
  if (t.settings.ClientMode) {
    // 10 is the action that ServeReservation treats as an ordinary cancel.
    t.link().SendReservation(t, date, static_cast<int16>(member), m.ReservationSlot, 10,
                             static_cast<int16>(court));
  } else {
    const std::string monthFirst = SwapDayMonth(date);
    LoadDay(t, monthFirst);
    const DayBoard dayBefore = t.Day;
    // A slot or court outside the day board leaves the board alone, yet the member's reservation
    // is still cleared and saved.
    const bool onBoard = slot >= 0 && slot <= 47 && court >= 0 && court <= 3;
    if (onBoard) {
      WeekSlotRecord& record = t.Day[slot];
      record.Status[court] = 0;
      for (int k = 0; k < 4; ++k) record.Players[court * 4 + k] = 0;
    }
    m.HasReservation = 0;
    // Still booked unless both files say otherwise (the week ban included).
    saved = SaveDayAndMember(t, monthFirst, member, dayBefore, memberBefore);
    if (late && saved) LogLateCancel(t, member, date, slot);
    PresenceCheck(t);
    if (onBoard && t.board.BoardDate == monthFirst && SlotOnShownRows(t, slot))
      RenderCourtButton(t, slot, court);
  }
  // The cancel may have loaded another date into the working day, so the board's own date is
  // loaded again.
  LoadDay(t, t.board.BoardDate);
  // Hidden by the idle logout: the session is over, no menu for it.
  if (!confirmed) return;
  BuildMenu(t);
  if (!saved) {
    MessageOverMenu(t, NotSavedText(t));
    return;
  }
  // A cancel in time never hid the menu, so only a late one has to show it again.
  if (late) t.ui().ShowModal(Dialog::Menu);
}

// The new code is stored only when the current one is right and both new entries match. Leaving a
// keypad without an answer ends the change with the menu still hidden.
void ChangeCode(Terminal& t, int member) {
  t.ui().Hide(Dialog::Menu);
  if (!AskKeypad(t, "Geef uw huidig codenummer:", kKeypadMasked)) return;
  if (t.dialogs.KeypadEntry != TrimRight(t.Members[member].SecretCode)) {
    MessageOverMenu(t, "Ongeldig codenummer !!!");
    return;
  }
  if (!AskKeypad(t, "Geef uw nieuw codenummer:", kKeypadMasked)) return;
  // Each keypad leaves its answer in the same KeypadEntry, so the first entry is copied before the
  // second is asked.
  const std::string newCode = t.dialogs.KeypadEntry;
  if (!AskKeypad(t, "Herhaal uw nieuw codenummer:", kKeypadMasked)) return;
  std::string answer = "Code niet aanvaard!";
  if (t.dialogs.KeypadEntry == newCode) {
    const MemberRecord before = t.Members[member];
    SetField(t.Members[member].SecretCode, newCode);
    answer = SaveMemberOrUndo(t, member, before) ? "Nieuwe Code aanvaard!" : NotSavedText(t);
  }
  if (ShowMessage(t, answer)) t.ui().ShowModal(Dialog::Menu);
}

// With another member selected in manager mode, the first Ok only releases that member and
// rebuilds the manager's menu. The next Ok ends manager mode and the session.
void Ok(Terminal& t) {
  SessionState& s = t.session;
  if (s.ManagerMode && s.CurrentMember != s.ManagerMember) {
    HoldMember(t, s.CurrentMember, false);
    s.CurrentMember = s.ManagerMember;
    BuildMenu(t);
    return;
  }
  if (s.ManagerMode) {
    s.ManagerMember = 0;
    s.ManagerMode = false;
    // The same week limits as PrepareTerminal sets at start-up.
    t.board.WeeksAhead = 4;
    t.board.WeeksBack = 1;
  }
  s.MemberOnBoard = false;
  s.BoardClickMode = kClickNone;
  HoldMember(t, s.CurrentMember, false);
  t.ui().Hide(Dialog::Menu);
}

void SelectMember(Terminal& t) {
  SessionState& s = t.session;
  t.ui().Hide(Dialog::Menu);
  if (!AskKeypad(t, "Geef een lidnummer:", kKeypadDigits)) return;
  const int n = TypedMemberNumber(t.dialogs.KeypadEntry);
  if (n < 1 || n > kMaxMember) {
    // No such member number: the tables are not touched, the menu stays as it was.
    ReturnToMenu(t);
    return;
  }
  // CurrentMember already holds the new number while its record is requested, so the old one is
  // kept for the refusal below.
  const int16 previous = s.CurrentMember;
  s.CurrentMember = static_cast<int16>(n);
  if (t.settings.ClientMode && !t.marks.MemberFetched[n]) {
    // Cleared first, so that an old Kind does not linger when no record arrives.
    t.Members[n].Kind = 0;
    t.link().RequestMember(t, static_cast<int16>(n));
  }
  if (t.marks.MemberInUse[n]) {
    s.CurrentMember = previous;
    if (ShowMessage(t, TwoLines("Lidnummer " + HashNumber(n) + " is reeds", "in gebruik."))) ReturnToMenu(t);
    return;
  }
  // The manager's own hold survives the switch: with manager 5, going from 12 to 30 releases 12,
  // but going from 5 to 12 releases nobody.
  if (previous != s.ManagerMember) HoldMember(t, previous, false);
  s.CurrentMember = static_cast<int16>(n);
  HoldMember(t, n, true);
  ReturnToMenu(t);
}

void MemberScreen(Terminal& t) {
  t.admin.ShownMember = t.session.CurrentMember;
  t.ui().Hide(Dialog::Menu);
  // Cleared before the screen opens, so an earlier confirmation cannot bring the menu back.
  t.dialogs.InfoConfirmed = false;
  t.ui().ShowModal(Dialog::MemberScreen);
  if (t.dialogs.InfoConfirmed) ReturnToMenu(t);
}

void EndProgram(Terminal& t) {
  t.sound().Command("Close");
  if (t.settings.TouchDisabled) {
    CloseServingSocket(t.serving);
  } else {
    CloseTouchReader(t);
  }
  t.ui().Hide(Dialog::Menu);
  t.ui().EndProgram();
}

void SystemSettings(Terminal& t) {
  t.ui().Hide(Dialog::Menu);
  ColourSettingsChoices(t);
  t.ui().ShowModal(Dialog::Settings);
}

// Backup and Restore exclude each other: while the state of one is 1, the other shows a message
// and takes no step.
void Backup(Terminal& t) {
  if (t.admin.RestoreState == 1) {
    MessageOverMenu(t, "Restore bezig");
    return;
  }
  BackupStep(t);
}

void Restore(Terminal& t) {
  if (t.admin.BackupState == 1) {
    MessageOverMenu(t, "Backup bezig");
    return;
  }
  t.ui().Hide(Dialog::Menu);
  RestoreStep(t);
}

}  // namespace

// The member number is checked once here, so the actions can index the member table with it
// directly. The range runs up to kSpareMember, while SelectMember accepts typed numbers only up to
// kMaxMember.
void ClickMenuAction(Terminal& t, int index) {
  const int member = t.session.CurrentMember;
  if (member < 1 || member > kSpareMember) {
    // Only "Ok" makes sense without a valid member: it ends the session.
    if (index == 4) Ok(t);
    return;
  }
  MemberRecord& m = t.Members[member];
  switch (index) {
    case 0:
      Reserve(t, m);
      break;
    case 1:
      Play(t, m);
      break;
    case 2:
      CancelReservation(t, member);
      break;
    case 3:
      ChangeCode(t, member);
      break;
    case 4:
      Ok(t);
      break;
    case 5:
      ClickBookFixedHour(t);
      break;
    case 7:
      ClickCancelFixedHour(t);
      break;
    case 8:
      SelectMember(t);
      break;
    case 9:
      MemberScreen(t);
      break;
    case 10:
      EndProgram(t);
      break;
    case 11:
      SystemSettings(t);
      break;
    case 13:
      Backup(t);
      break;
    case 14:
      Restore(t);
      break;
    default:
      break;  // 6 and 12 do nothing
  }
}

}  // namespace quorim
