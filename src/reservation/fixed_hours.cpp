/*
 * Answers the two menu clicks for weekly fixed hours, lessons and events by bringing the board to
 * a suitable day. For a fixed hour, both clicks search for a week, place the board on it and
 * switch navigation to weeks. Lessons and events are searched for only when cancelling; booking
 * one keeps the board's date. ReservationType is set before the board is handed over, because a
 * later court click reads it from the session.
 */
#include "reservation/fixed_hours.h"

#include <algorithm>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/fixed_hour_search.h"
#include "reservation/member_dates.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

// The clock must stop steering the board and the new date and slot must be in place before
// RedrawBoard, which draws from these fields.
void PlaceBoard(ReservationTerminal& t, const std::string& date, int slot) {
  t.board.BoardFollowsClock = false;
  t.board.BoardDate = date;
  t.board.BoardSlot = static_cast<int16>(slot);
  RedrawBoard(t);
}

// First row a few rows above the found slot, kept within the board and, with
// hour rows, on the season's hour or half hour.
int RowsAbove(ReservationTerminal& t, int slot, int halfHourBack, int hourBack, const std::string& date) {
  // The board has six rows, so with half-hour rows 42 is the last start that still ends on slot
  // 47. Slot 47 with 2 back gives 45, clamped to 42.
  if (t.board.HalfHourRows) return std::clamp(slot - halfHourBack, 0, 42);
  // Hour rows step by two slots: a start of 36 shows 36, 38 and so on up to 46.
  int16 s = static_cast<int16>(std::clamp(slot - hourBack, 0, 36));
  if (AlignBoardSlot(s, date, t.linkState.SeasonBeginDay, t.linkState.SeasonEndDay) == 2 && s == 0) s = 2;
  return s;
}

// The fixed hour is moved through in weeks, as far as the membership lasts.
void WeekNavigation(ReservationTerminal& t, const MemberRecord& m) {
  BoardFace& face = t.board.face;
  face.CmdDo[3].visible = false;
  face.CmdDo[1].caption = TwoLines("Week", "achteruit");
  face.CmdDo[2].caption = TwoLines("Week", "vooruit");
  t.board.NavigationUnit = kUnitWeek;
  std::string until;
  if (MemberDateMonthFirst(m.ValidUntil, until)) {
    // Whole weeks left plus the current one: 20 days to ValidUntil gives 20 / 7 + 1 = 3. A
    // ValidUntil that cannot be read leaves WeeksAhead as it was.
    const int weeks = DaysBetween(t.clock.ClockDate, until) / 7 + 1;
    t.board.WeeksAhead = static_cast<int16>(std::clamp(weeks, -32768, 32767));
  }
  t.ui().Refresh(Surface::Board);
}

void TellAndShowMenu(ReservationTerminal& t, const std::string& text) {
  // In client mode a failed search leaves DayBoard on the last day it looked at, so the board's
  // own day is loaded back before the menu returns.
  LoadDay(t, t.board.BoardDate);
  t.ui().Hide(Dialog::Menu);
  if (ShowMessage(t, text)) t.ui().ShowModal(Dialog::Menu);
}

bool LessonOrEventMember(const MemberRecord& m) { return m.Kind == kCoach || m.Kind == kEvent; }

void LessonWeeks(ReservationTerminal& t) {
  if (!t.session.ManagerMode) t.board.WeeksAhead = 8;
}

}  // namespace

void ClickBookFixedHour(ReservationTerminal& t) {
  const int member = t.session.CurrentMember;
  if (member < 1 || member > kSpareMember) return;
  const MemberRecord& m = t.Members[member];
  if (m.FixedDay != 0) {
    const FoundBooking week = FindFreeFixedHourWeek(t);
    if (!week.found) {
      // The menu is open again: the lesson or event hand-over below would act
      // on whatever the member chose there meanwhile.
      TellAndShowMenu(t, TwoLines("Al uw vaste uren zijn", "gereserveerd."));
      return;
    }
    PlaceBoard(t, week.date, RowsAbove(t, m.FixedSlot, 2, 4, week.date));
    // TryReserve copies this type into the booking, and JudgeBooking then holds the click to the
    // member's FixedDay and FixedSlot.
    t.session.ReservationType = kReserveFixedHour;
    WeekNavigation(t, m);
    HandOverBoard(t, kClickReserve);
  }
  if (LessonOrEventMember(m)) {
    t.session.ReservationType = m.Kind == kCoach ? kReserveLesson : kReserveEvent;
    LessonWeeks(t);
    RedrawBoard(t);
    HandOverBoard(t, kClickReserve);
  }
}

void ClickCancelFixedHour(ReservationTerminal& t) {
  const int member = t.session.CurrentMember;
  if (member < 1 || member > kSpareMember) return;
  const MemberRecord& m = t.Members[member];
  if (m.FixedDay != 0) {
    const FoundBooking week = FindOwnFixedHour(t);
    if (!week.found) {
      TellAndShowMenu(t, TwoLines("Geen vast uur gevonden", "voor annulatie."));
      return;
    }
    PlaceBoard(t, week.date, std::clamp(m.FixedSlot - 4, 0, 36));
    t.session.ReservationType = kReserveFixedHour;
    WeekNavigation(t, m);
    HandOverBoard(t, kClickCancel);
  }
  if (!LessonOrEventMember(m)) return;
  if (t.session.LastCancelSearchMember == member) {
    RedrawBoard(t);  // searched once this run: the board stays where it is
  } else {
    // Remembered before the search runs, so a search that finds nothing counts too: the same
    // member's next click skips it and goes straight to the hand-over.
    t.session.LastCancelSearchMember = static_cast<int16>(member);
    const FoundBooking found = FindOwnLessonOrEvent(t);
    if (!found.found) {
      const char* what = m.Kind == kEvent ? "Geen terrein gevonden" : "Geen lesuur gevonden";
      TellAndShowMenu(t, TwoLines(what, "voor annulatie"));
      return;
    }
    PlaceBoard(t, found.date, RowsAbove(t, found.slot, 2, 2, found.date));
  }
  t.session.ReservationType = kReserveLesson;
  LessonWeeks(t);
  HandOverBoard(t, kClickCancel);
}

}  // namespace quorim
