/*
 * Handles a tap on a court button according to the session's click mode: reserve, play or cancel.
 * ClickCourt picks the path; the play and cancel paths turn the button index into a slot and a
 * court, check the rules and either show a message or change t.Day. In local mode a changed day is
 * saved with a copy at hand from before the change, and the court is redrawn whether the save
 * worked or not. In client mode a cancellation goes out as a request, and a play change is kept in
 * memory and sent on when PlaySync is set.
 */
#include "board/court_taps.h"

#include <string>

#include "board/board_terminal.h"
#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "core/save_transaction.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/booking_texts.h"
#include "reservation/presence.h"
#include "reservation/reservation_rules.h"
#include "reservation/undo_on_failure.h"

namespace quorim {

namespace {

// A day has 48 half-hour slots, 0 to 47.
constexpr int kLastSlot = 47;

std::string PlayLimitText(PlayLimitReason reason) {
  if (reason == PlayLimitReason::TimeLimit) return TwoLines("U kunt maar tot", "17:30 spelen.");
  return TwoLines("U kunt maar op", "1 terrein spelen.");
}

// The window is counted in half-hour slots. Days before today and after tomorrow are refused.
bool WithinPlayWindow(const BoardTerminal& t, int slot, int window) {
  const int n = CurrentSlot(t);
  const int u = DaysBetween(t.clock.ClockDate, t.board.BoardDate);
  // The slot just before the current one still counts: with the clock at slot 20 and a window of
  // 4, slots 19 to 24 are open.
  if (u == 0) return slot - n >= -1 && slot - n <= window;
  // Tomorrow's slots continue today's count, so slot 1 counts as 49; with the clock at 46 that is
  // 3 ahead.
  if (u == 1) return slot + 48 - n <= window;
  return false;
}

// Saves and redraws a changed court, then back to the menu.
void FinishPlayChange(BoardTerminal& t, int slot, int court, const DayBoard& dayBefore,
                      const MemberRecord& memberBefore) {
  const int member = t.session.CurrentMember;
  // A client's own week file is never read back: the change lives in memory
  // (and at our own server) whatever happens to it.
  if (t.settings.ClientMode) {
    SaveTransaction change(t);
    SaveDay(t, t.board.BoardDate);
    // The result of SaveDay is not looked at, so the commit follows either way.
    change.Commit();
  } else if (!SaveDayOrUndo(t, t.board.BoardDate, dayBefore, member, &memberBefore)) {
    // Also after a failed save the court is drawn again, so that the button follows the day as it
    // stands after the undo.
    PresenceCheck(t);
    RenderCourtButton(t, slot, court);
    ShowMessageThenMenu(t, NotSavedText(t));
    return;
  }
  // Our own club server takes play changes too; an outside one never sees this.
  if (t.settings.ClientMode && t.settings.PlaySync)
    t.link().SendPlayChange(t, t.board.BoardDate, static_cast<int16>(slot), static_cast<int16>(court));
  PresenceCheck(t);
  RenderCourtButton(t, slot, court);
  ReturnToMenu(t);
}

void PlayOnOccupied(BoardTerminal& t, int member, int slot, int court) {
  // Both copies must be taken before RecordPlay, LeavePlay or a seat changes anything; they are
  // what a failed save goes back to.
  const DayBoard dayBefore = t.Day;
  const MemberRecord memberBefore = t.Members[member];
  // The play record and the day are one change, committed when the day is saved.
  SaveTransaction change(t);
  WeekSlotRecord& record = t.Day[slot];
  // Each court has four places in Players, the holder's first: court 2 uses 8 to 11, with its
  // holder at 8.
  const int base = court * 4;
  bool held = false;
  if (record.Players[base] == member) {
    RecordPlay(t, slot);
    // The flag is added with an or, so the status keeps its other bits.
    t.Day[slot].Status[court] = static_cast<int16>(t.Day[slot].Status[court] | kConfirmedFlag);
    held = true;
  } else {
    // A member who already has one of the other three places is taken off by this tap. The loop
    // does not stop at the first match, so a number that stands there twice is cleared twice.
    for (int k = 1; k <= 3; ++k) {
      if (t.Day[slot].Players[base + k] != member) continue;
      LeavePlay(t, slot);
      t.Day[slot].Players[base + k] = 0;
      held = true;
    }
  }
  if (!held) {
    PlayLimit limit;
    // Lessons skip the play limits, here as in PlayTap.
    if (t.session.ReservationType < kReserveLesson) limit = CheckPlayNowLimits(t, slot);
    if (limit.refused) {
      // The message is not followed by the menu here; the common end below is.
      if (!ShowMessage(t, PlayLimitText(limit.reason))) return;
    } else {
      // -1 means no free place. The search begins at 1 because the first place is the holder's.
      int free = -1;
      for (int k = 1; k <= 3 && free < 0; ++k)
        if (t.Day[slot].Players[base + k] == 0) free = k;
      if (free < 0) {
        ShowMessageThenMenu(t, TwoLines("U kunt geen veranderingen", "aanbrengen op dit terrein."));
        return;
      }
      RecordPlay(t, slot);
      t.Day[slot].Players[base + free] = static_cast<int16>(member);
    }
  }
  FinishPlayChange(t, slot, court, dayBefore, memberBefore);
}

void PlayTap(BoardTerminal& t, int index) {
  const int slot = ButtonSlot(t, index);
  const int member = t.session.CurrentMember;
  // Slot and member are used as indexes into Day and Members below, so both are checked first.
  if (slot < 0 || slot > kLastSlot || member < 1 || member > kMaxMember) return;
  const int court = index % 4;
  // Ten half-hour slots are the 5 hours of the message for a lesson, four are the 2 hours for
  // other types.
  const int window = t.session.ReservationType == kReserveLesson ? 10 : 4;
  if (!WithinPlayWindow(t, slot, window)) {
    const std::string hours = window == 10 ? "5" : "2";
    ShowMessageThenMenu(t,
                        TwoLines("U kunt maximaal " + hours + " uur  voordien", "selecteren om te spelen."));
    return;
  }
  // An occupied court is handled before the test for an existing reservation, so a member who has
  // one can still confirm it or join others here.
  if (t.Day[slot].Status[court] != 0) {
    PlayOnOccupied(t, member, slot, court);
    return;
  }
  if (t.Members[member].HasReservation != 0) {
    ShowMessageThenMenu(t, TwoLines("U dient eerst uw bestaande", "reservatie te annuleren."));
    return;
  }
  if (t.session.ReservationType < kReserveLesson) {
    const PlayLimit limit = CheckPlayNowLimits(t, slot);
    if (limit.refused) {
      ShowMessageThenMenu(t, PlayLimitText(limit.reason));
      return;
    }
  }
  TryReserve(t, index);
}

void ReleaseCourt(BoardTerminal& t, int member, int slot, int court) {
  if (t.settings.ClientMode) {
    // The court is not cleared here in client mode: the cancellation goes out as a request and
    // t.Day is left as it is.
    t.link().SendReservation(t, SwapDayMonth(t.board.BoardDate), static_cast<int16>(member),
                             static_cast<int16>(slot), 11, static_cast<int16>(court));
  } else {
    const DayBoard dayBefore = t.Day;
    WeekSlotRecord& record = t.Day[slot];
    record.Status[court] = 0;
    for (int k = 0; k < 4; ++k) record.Players[court * 4 + k] = 0;
    // No member copy goes along, since only the day was changed.
    const bool saved = SaveDayOrUndo(t, t.board.BoardDate, dayBefore);
    PresenceCheck(t);
    RenderCourtButton(t, slot, court);
    if (!saved) {
      ShowMessageThenMenu(t, NotSavedText(t));
      return;
    }
  }
  ReturnToMenu(t);
}

void CancelTap(BoardTerminal& t, int index) {
  const int16 type = t.session.ReservationType;
  if (type != kReserveFixedHour && type != kReserveLesson) return;
  const int slot = ButtonSlot(t, index);
  const int member = t.session.CurrentMember;
  if (slot < 0 || slot > kLastSlot || member < 1 || member > kMaxMember) return;
  const int court = index % 4;
  // Counted from the board's date to the clock's, so a positive number is a day in the past.
  const int d = DaysBetween(t.board.BoardDate, t.clock.ClockDate);
  if (d > 0) {
    ShowMessageThenMenu(t, "Deze dag is reeds gepasseerd.");
    return;
  }
  // The slot just before the current one can still be cancelled: with the clock at slot 20, slot
  // 19 passes and 18 is refused.
  if (d == 0 && CurrentSlot(t) - slot >= 2) {
    ShowMessageThenMenu(t, "Dit uur is reeds gepasseerd.");
    return;
  }
  const WeekSlotRecord& record = t.Day[slot];
  const bool holder = record.Players[court * 4] == member;
  const int16 status = record.Status[court];
  if (type == kReserveFixedHour) {
    const MemberRecord& m = t.Members[member];
    // Weekday, slot and court are tested in that order, so the member is told the first thing that
    // does not match.
    if (WeekdayOfMonthFirst(t.board.BoardDate) != m.FixedDay) {
      ShowMessageThenMenu(t, TwoLines("Uw vast uur is op de", DayName(m.FixedDay)));
    } else if (slot != m.FixedSlot) {
      ShowMessageThenMenu(t, TwoLines("Uw vast uur is", SlotClockText(m.FixedSlot)));
    } else if (status == 5 && holder) {
      ReleaseCourt(t, member, slot, court);
    } else {
      ShowMessageThenMenu(t, TwoLines("Geen vast uur", "gevonden."));
    }
    return;
  }
  // A lesson is released only for the member in the court's first place.
  if ((status == 6 || status == 7) && holder) {
    ReleaseCourt(t, member, slot, court);
  } else {
    ShowMessageThenMenu(t, TwoLines("Geen lesuur", "gevonden."));
  }
}

}  // namespace

void ClickCourt(BoardTerminal& t, int index) {
  t.ui().FocusTodayButton();
  // Each tap that gets here restarts both idle countdowns, also when the mode gives it nothing to
  // do.
  t.board.ReturnMark = t.board.TickCount;
  t.board.LogoutMark = t.board.TickCount;
  switch (t.session.BoardClickMode) {
    case kClickReserve:
      TryReserve(t, index);
      break;
    case kClickPlay:
      PlayTap(t, index);
      break;
    case kClickCancel:
      CancelTap(t, index);
      break;
    // With nobody logged in, or during a login, a court tap changes no booking.
    default:
      break;
  }
}

}  // namespace quorim
