/*
 * Leads a member from a typed number or a touched key to the menu. ClickLogin asks for the number,
 * checks the record, asks for the secret code, holds the member and then opens the menu. Once the
 * number has been asked, refusals go through FailLogin, which resets BoardClickMode.
 * TouchLoginTimer asks nothing: it only checks the member file and UnknownKey before the menu.
 */
#include "board/login.h"

#include <string>

#include "board/board_terminal.h"
#include "core/calendar.h"
#include "core/dialogs.h"
#include "core/event_log.h"
#include "core/member_marks.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "link/member_hold.h"
#include "reservation/action_menu.h"
#include "reservation/booking_texts.h"

namespace quorim {

namespace {

std::string NumberText(int member) { return "Lidnummer " + HashNumber(member); }

}  // namespace

void FailLogin(BoardTerminal& t, const std::string& text) {
  ShowMessage(t, text);
  // The message is modal, so the mode is reset only after it has been answered.
  t.session.BoardClickMode = kClickNone;
}

void ShowMenu(BoardTerminal& t) {
  BuildMenu(t);
  t.ui().ShowModal(Dialog::Menu);
}

void ClickLogin(BoardTerminal& t) {
  SessionState& s = t.session;
  if (s.MemberOnBoard) {
    ReturnToMenu(t);
    return;
  }
  if (!t.MemberFileProblem.empty()) {
    // No click mode has been set yet, so a plain message is enough here.
    ShowMessage(t, MemberFileMessage(t.MemberFileProblem));
    return;
  }
  s.BoardClickMode = kClickLogin;
  // Unconfirmed only when the idle logout closed it; that has reset the board.
  if (!AskKeypad(t, "Geef uw lidnummer:", kKeypadDigits)) return;
  const int member = TypedMemberNumber(t.dialogs.KeypadEntry);
  s.CurrentMember = static_cast<int16>(member);
  // Must come before the first use of Members[member], which has no range check of its own.
  if (member < 0 || member > kMaxMember) {
    FailLogin(t, NumberText(member) + " bestaat niet.");
    return;
  }
  if (t.settings.ClientMode) {
    // Clears what an earlier request may have left. Unless the request fills the record, Kind
    // stays 0 and the login is refused below.
    t.Members[member].Kind = 0;
    t.link().RequestMember(t, static_cast<int16>(member));
  }
  const MemberRecord& m = t.Members[member];
  if (m.Kind == 0) {
    FailLogin(t, NumberText(member) + " bestaat niet.");
    return;
  }
  if (t.marks.MemberInUse[member]) {
    FailLogin(t, TwoLines(NumberText(member) + " is reeds", "geselecteerd."));
    return;
  }
  if (!t.settings.ClientMode && m.TouchRequired == 1) {
    FailLogin(t, TwoLines(NumberText(member) + " kan enkel", "inloggen met een sleutel."));
    return;
  }
  if (!AskKeypad(t, "Geef uw geheim codenummer:", kKeypadMasked)) return;
  // A member without a code logs in with a key only: an empty entry is no code.
  const std::string code = TrimRight(t.Members[member].SecretCode);
  if (code.empty() || t.dialogs.KeypadEntry != code) {
    FailLogin(t, "Ongeldig codenummer !!!");
    return;
  }
  // Hold and log entry come before ShowMenu, because that call shows a modal dialog and returns
  // only when it is over.
  HoldMember(t, member, true);
  if (!t.settings.ClientMode) {
    WriteLog(t, 5, static_cast<int16>(member), ClockDateDayFirst(t), ClockHourMinute(t),
             "Login without Touchkey", "");
  }
  ShowMenu(t);
}

void TouchLoginTimer(BoardTerminal& t) {
  // Stopped first: the message or menu below runs its own event loop, in which the timer could
  // fire again.
  t.ui().SetTimer(TimerId::TouchLogin, false);
  if (!t.MemberFileProblem.empty()) {
    FailLogin(t, MemberFileMessage(t.MemberFileProblem));
    return;
  }
  if (t.session.UnknownKey) {
    FailLogin(t, "Onbekende sleutel.");
    return;
  }
  ShowMenu(t);
}

}  // namespace quorim
