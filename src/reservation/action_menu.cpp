/*
 * Fills the action menu for the current member and passes control between menu and board.
 * BuildMenu works out texts, visible buttons and height from the member record, the settings and
 * the session's manager mode. ReturnToMenu resets the board, rebuilds the menu and shows it;
 * HandOverBoard goes the other way and sets the click mode, which SessionEnded reads.
 */
#include "reservation/action_menu.h"

#include "core/calendar.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "reservation/booking_texts.h"
#include "reservation/presence.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

constexpr int kHeightOneRow = 240;
constexpr int kHeightTwoRows = 319;
constexpr int kHeightThreeRows = 409;

std::string ReservationText(const ReservationTerminal& t, const MemberRecord& m) {
  std::string text = "Reservatie: ";
  if (m.HasReservation == 0) return text + "Geen";
  int court = m.ReservationCourt;
  // With half-hour rows an odd slot is shown under the court's second number: court 2 at slot 37
  // reads as Terrein 6 at 18:30.
  if (t.board.HalfHourRows && m.ReservationSlot % 2 != 0) court += 4;
  return text + LongDateText(TrimRight(m.ReservationDate)) + "    " +
         MenuSlotTime(m.ReservationSlot) + "  Terrein " + HashNumber(court);
}

void SetCaptions(MenuFace& f, const char* five, const char* six, const char* seven) {
  f.CmdAction[5].caption = five;
  f.CmdAction[6].caption = six;
  f.CmdAction[7].caption = seven;
}

void ShowFixedRow(MenuFace& f) {
  f.height = kHeightTwoRows;
  f.CmdAction[5].visible = true;
  f.CmdAction[7].visible = true;
}

// Besides showing the third row, this widens the board's range to 28 weeks both ways, until
// ReturnToMenu narrows it again.
void ShowManagerRows(ReservationTerminal& t, MenuFace& f) {
  f.height = kHeightThreeRows;
  for (int i = 8; i <= 14; ++i) f.CmdAction[i].visible = true;
  t.board.WeeksBack = 28;
  t.board.WeeksAhead = 28;
}

}  // namespace

bool SessionEnded(const ReservationTerminal& t) { return t.session.BoardClickMode == kClickNone; }

bool ShowMessageThenMenu(ReservationTerminal& t, const std::string& text) {
  const bool ok = ShowMessage(t, text);
  if (ok) ReturnToMenu(t);
  return ok;
}

void BuildMenu(ReservationTerminal& t) {
  const int member = t.session.CurrentMember;
  MenuFace& f = t.session.menu;
  f.height = kHeightOneRow;
  if (t.settings.ClientMode) {
    f.CmdAction[1].visible = false;
    f.CmdAction[10].visible = false;
  }
  // Hidden first, so that no button from the previous member's menu stays; the branches below show
  // what this member gets.
  for (int i = 5; i <= 14; ++i) f.CmdAction[i].visible = false;
  t.session.ReservationType = kReserveOrdinary;
  if (!MemberTable::Valid(member)) {
    t.ui().Refresh(Surface::Menu);
    return;
  }

  // Both calls come before the record is read for the texts, so that any change they make to it
  // shows in the menu.
  ChargePlayedTurn(t);
  CheckMissedReservation(t);

  const MemberRecord& m = t.Members[member];
  f.Lbl12b.text.clear();
  f.LblId.text = "Nr. " + HashNumber(member);
  f.LblNaam.text = TrimRight(m.Name);
  f.LblRes.text = ReservationText(t, m);
  f.CmdAction[0].enabled = m.HasReservation == 0;
  // A limit of -1 or 0 leaves the turn counter blank; otherwise 3 turns used out of 10 read "3 /
  // 10".
  if (m.TurnLimit != -1 && m.TurnLimit != 0)
    f.Lbl12b.text = std::to_string(m.TurnsUsed) + " / " + HashNumber(m.TurnLimit);
  f.height = kHeightOneRow;

  // The checks run in order and a later one overwrites the captions: a coach with a fixed day gets
  // the coach's captions.
  if (m.FixedDay != 0) {
    SetCaptions(f, "Reserveren\rVast uur", "Geven\rquorimles", "Annuleren\rVast uur");
    ShowFixedRow(f);
  }
  if (m.Kind == kCoach) {
    SetCaptions(f, "Reserveren\rquorimles", "Geven\rquorimles", "Annuleren\rquorimles");
    ShowFixedRow(f);
  }
  if (m.Kind == kEvent) {
    SetCaptions(f, "Reserveren\revent", "-----", "Annuleren\revent");
    ShowFixedRow(f);
  }
  // Manager mode stays on when another member is selected afterwards, and ManagerMember keeps the
  // number that switched it on.
  if (m.Kind > kDayMember && m.Kind != kEvent && !t.session.ManagerMode) {
    t.session.ManagerMode = true;
    t.session.ManagerMember = static_cast<int16>(member);
  }
  if (t.session.ManagerMode) {
    // Another member's menu keeps the captions chosen above, so the manager acts with that
    // member's options.
    if (member == t.session.ManagerMember)
      SetCaptions(f, "Reserveren\rVast uur", "Geven\rquorimles", "Annuleren\rVast uur");
    f.CmdAction[8].caption = "Selecteren van\reen lid id.";
    f.CmdAction[9].caption = "Beheer van het\rledenbestand";
    f.CmdAction[10].caption = "Programma\rbeeindigen";
    f.CmdAction[11].caption = "Systeem\rBeheer";
    f.CmdAction[12].caption = "Datum + Tijd\rinstellen";
    f.CmdAction[13].caption = "Backup Data";
    f.CmdAction[14].caption = "Restore Data";
    if (!t.settings.ClientMode) {
      ShowManagerRows(t, f);
    } else {
      if (t.settings.ManagementEnabled) ShowManagerRows(t, f);
      // Must follow ShowManagerRows, which makes 8 to 14 visible: in client mode 8, 9, 11 and 13
      // remain, and those only with management enabled.
      for (int i : {1, 6, 10, 12, 14}) f.CmdAction[i].visible = false;
    }
  }
  t.ui().Refresh(Surface::Menu);
}

void ReturnToMenu(ReservationTerminal& t) {
  // Set before BuildMenu, which may raise both to 28 for a manager; the other way round the
  // manager's range would be lost.
  t.board.WeeksBack = 1;
  t.board.WeeksAhead = 4;
  BoardFace& board = t.board.face;
  for (int i = 1; i <= 3; ++i) board.CmdDo[i].visible = true;
  board.CmdDo[4].caption = TwoLines("Inloggen op", "lidnumer");
  board.CmdDo[4].colour = Colour{192, 255, 192};
  t.ui().Refresh(Surface::Board);
  BuildMenu(t);
  t.ui().ShowModal(Dialog::Menu);
}

// Undone in part by ReturnToMenu, which gives button 4 its login caption back. Passing kClickNone
// would make SessionEnded report the session as over.
void HandOverBoard(ReservationTerminal& t, int16 clickMode) {
  t.session.MemberOnBoard = true;
  t.board.face.CmdDo[4].caption = "Terug";
  t.session.BoardClickMode = clickMode;
  t.ui().Refresh(Surface::Board);
  t.ui().Hide(Dialog::Menu);
}

}  // namespace quorim
