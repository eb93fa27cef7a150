/*
 * Decides whether a court click may become a booking and carries it out. TryReserve turns the
 * button into a target, JudgeBooking tests it without changing anything, and only an accepted
 * target goes on to the server in client mode or to BookInMemory and the files otherwise. The
 * rules read t.Day, so it must already hold the day of the board's date. Slots are half hours from
 * 0 to 47, and the current time is turned into the same unit for comparison.
 */
#include "reservation/reservation_rules.h"

#include <string>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "core/save_transaction.h"
#include "core/software_clock.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/booking_texts.h"
#include "reservation/presence.h"
#include "reservation/reservation_terminal.h"
#include "reservation/undo_on_failure.h"

namespace quorim {

namespace {

constexpr int kLastSlot = 47;

// Weekdays run from 1 to 7 with the weekend at both ends.
bool MondayToFriday(int weekday) { return weekday != 1 && weekday != 7; }

bool HasMemberAt(const WeekSlotRecord& record, int member) {
  // All four positions of all four courts: a fellow player counts as well.
  for (int e = 0; e < 16; ++e)
    if (record.Players[e] == member) return true;
  return false;
}

// Slot 20 is refused when the member stands anywhere in 19, 20 or 21. At slots 0 and 47 the
// missing neighbour is skipped; the adjoining day is not looked at.
bool DoubleBooked(const ReservationTerminal& t, int slot, int member) {
  if (slot > 0 && HasMemberAt(t.Day[slot - 1], member)) return true;
  if (HasMemberAt(t.Day[slot], member)) return true;
  return slot < kLastSlot && HasMemberAt(t.Day[slot + 1], member);
}

// Near means from one slot past the start to four slots before it. Across midnight the slot is
// shifted by a day: at slot 46, tomorrow's slot 1 is 1 + 48 - 46 = 3 away, so it counts as near.
bool NearStart(const ReservationTerminal& t, const std::string& monthFirst, int slot) {
  const int u = DaysBetween(t.clock.ClockDate, monthFirst);
  const int n = CurrentSlot(t);
  if (u == 0) return slot - n >= -1 && slot - n <= 4;
  if (u == 1) return slot + 48 - n >= -1 && slot + 48 - n <= 4;
  return false;
}

// A refusal of the member's limits: false when the session ended meanwhile
// (the message was not closed with OK, or the menu shown after it ended it).
bool Refuse(ReservationTerminal& t, const std::string& text) {
  if (!ShowMessageThenMenu(t, text)) return false;
  return !SessionEnded(t);
}

BookingVerdict Refused(std::string text) {
  BookingVerdict v;
  v.refusals.push_back(std::move(text));
  return v;
}

}  // namespace

// At 14:40 this gives 29 with half-hour rows or in season, and 28 otherwise, where bookings go by
// the full hour.
int16 CurrentSlot(const ReservationTerminal& t) {
  const int hours = ClockHour(t);
  const int minutes = ClockMinute(t);
  int slot = 2 * hours;
  if (minutes >= 30 && (t.board.HalfHourRows || t.board.InSeason)) ++slot;
  return static_cast<int16>(slot);
}

// Buttons count four courts to a row. With BoardSlot 28, index 9 is row 2: slot 30 with half-hour
// rows, 32 with hour rows. The result can pass 47 near the end of the day, so the caller checks
// it.
int ButtonSlot(const ReservationTerminal& t, int index) {
  if (index < 0 || index > 23) return -1;
  const int row = index / 4;
  return t.board.BoardSlot + (t.board.HalfHourRows ? row : 2 * row);
}

// Slot, court and member index the tables unchecked, so the caller must have tested their ranges.
// The order of the tests decides which message the member sees, as most of them return at once.
BookingVerdict JudgeBooking(const ReservationTerminal& t, const BookingTarget& b) {
  const int slot = b.slot, court = b.court, member = b.member;
  const int16 type = b.type;
  const std::string& today = t.clock.ClockDate;
  const std::string& date = b.monthFirst;

  // An occupied court carries no message; TryReserve simply ends.
  if (t.Day[slot].Status[court] != 0) {
    BookingVerdict v;
    v.occupied = true;
    return v;
  }
  const MemberRecord& m = t.Members[member];
  // A member holds one ordinary booking at a time: a second one would leave
  // the first court booked with no record pointing at it.
  if (type == kReserveOrdinary && m.HasReservation != 0)
    return Refused(TwoLines("U dient eerst uw bestaande", "reservatie te annuleren."));
  const int d = DaysBetween(today, date);
  // The slot just before the current one may still be booked: at slot 29, slot 28 passes and slot
  // 27 is refused.
  if (d < 0 || (d == 0 && CurrentSlot(t) - slot > 1))
    return Refused(TwoLines("U kunt enkel reserveren in", "het heden en de toekomst!"));
  // ValidFrom is compared with today, not with the day booked, so a member whose start date is
  // still ahead cannot book yet even for a later day. ValidUntil below is compared with the day
  // booked, and that last day itself is allowed.
  if (type == kReserveOrdinary && DaysBetween(today, SwapDayMonth(m.ValidFrom)) > 0)
    return Refused(TwoLines("U kunt slechts reserveren vanaf", LongDateText(m.ValidFrom)));
  if (type == kReserveOrdinary && DaysBetween(SwapDayMonth(m.ValidUntil), date) > 0)
    return Refused(TwoLines("U kan slechts reserveren tot", LongDateText(m.ValidUntil)));

  // From here refusals are collected instead of returned, so a member over both the hour limit and
  // the turn limit gets both messages, one after the other.
  BookingVerdict limits;
  const int weekday = WeekdayOfMonthFirst(date);
  if (m.Kind == kYouth) {
    limits.kind = 1;
    // Slot 36 starts at 18:00 and is the last one allowed; the day members' limit below is one
    // slot earlier.
    if (slot >= 37 && MondayToFriday(weekday))
      limits.refusals.push_back(TwoLines("Jeugdabonnement", "Reservatie slechts tot 18:00"));
  }
  if (m.Kind == kDayMember) {
    limits.kind = 1;
    if (slot >= 36 && MondayToFriday(weekday))
      limits.refusals.push_back(TwoLines("Dagabonnement", "Reservatie slechts tot 17:30"));
  }
  // A negative TurnLimit means turns are not counted. For an ordinary booking on a turn card, kind
  // 2 replaces the 1 set above.
  if (m.TurnLimit >= 0 && type == kReserveOrdinary) {
    limits.kind = 2;
    if (m.TurnsUsed >= m.TurnLimit) limits.refusals.push_back("12 beurtenkaart opgebruikt.");
  }
  if (!limits.refusals.empty()) {
    limits.oneByOne = true;
    return limits;
  }

  if (type == kReserveFixedHour) {
    if (weekday != m.FixedDay) return Refused(TwoLines("Uw vast uur is op de", DayName(m.FixedDay)));
    if (slot != m.FixedSlot) return Refused(TwoLines("Uw vast uur is", SlotClockText(m.FixedSlot)));
  }
  if ((type == kReserveOrdinary || type == kReserveFixedHour) && DoubleBooked(t, slot, member))
    return Refused(TwoLines("U kunt geen tweemaal binnen", "hetzelfde uur reserveren."));
  // Bit 0 of PlayDays stands for weekday 1, so weekday 3 tests bit 2. The range test comes first
  // to keep the shift from being negative.
  const bool dayAllowed = weekday >= 1 && weekday <= 7 && ((m.PlayDays >> (weekday - 1)) & 1) != 0;
  if (type == kReserveLesson && !dayAllowed)
    return Refused(TwoLines("U kunt geen lesuur", "reserveren op de " + DayName(weekday)));
  if (type == kReserveEvent && !dayAllowed)
    return Refused(TwoLines("U kunt geen terrein", "vastleggen op de " + DayName(weekday)));
  return limits;  // allowed, with the booking kind of the member's limits
}

// Changes only the member record and t.Day for the booking itself; the caller must save both or
// put them back.
void BookInMemory(ReservationTerminal& t, const BookingTarget& b, int16 kind) {
  MemberRecord& m = t.Members[b.member];
  WeekSlotRecord& record = t.Day[b.slot];
  if (b.type == kReserveOrdinary) {
    m.HasReservation = 1;
    SetField(m.ReservationDate, SwapDayMonth(b.monthFirst));
    m.ReservationSlot = static_cast<int16>(b.slot);
    // Stored from 1 upwards, while b.court starts at 0; CheckMissedReservation subtracts the 1
    // again.
    m.ReservationCourt = static_cast<int16>(b.court + 1);
  }
  int16 status = kind;
  if (b.type == kReserveEvent) status = 7;
  else if (b.type == kReserveLesson) status = 6;
  else if (b.type == kReserveFixedHour) status = 5;
  record.Status[b.court] = status;
  if (NearStart(t, b.monthFirst, b.slot)) {
    // Booked this close to its start: the holder is taken as present.
    record.Status[b.court] = static_cast<int16>(record.Status[b.court] | kConfirmedFlag);
    // This saves the member record on its own, which is why TryReserve opens its SaveTransaction
    // before booking.
    RecordPlayOf(t, b.member, b.monthFirst, b.slot);
  }
  // Each court has four places, the holder first: court 2 has its holder at 8 and fellow players
  // at 9 to 11.
  record.Players[b.court * 4] = static_cast<int16>(b.member);
}

void TryReserve(ReservationTerminal& t, int index) {
  BookingTarget b;
  b.slot = ButtonSlot(t, index);
  b.member = t.session.CurrentMember;
  if (b.slot < 0 || b.slot > kLastSlot || b.member < 1 || b.member > kMaxMember) return;
  b.court = index % 4;
  b.type = t.session.ReservationType;
  b.monthFirst = t.board.BoardDate;

  const BookingVerdict v = JudgeBooking(t, b);
  if (v.occupied) return;
  if (v.oneByOne) {
    // Stops at the first message after which the session has ended, so no further one appears for
    // a member who has left.
    for (const std::string& text : v.refusals)
      if (!Refuse(t, text)) return;
    return;
  }
  if (!v.refusals.empty()) {
    ShowMessageThenMenu(t, v.refusals.front());
    return;
  }

  // The client leaves its own day and member record unbooked and sends the request with a
  // day-first date and a court counted from 0.
  if (t.settings.ClientMode) {
    t.marks.MemberFetched[b.member] = false;
    t.link().SendReservation(t, SwapDayMonth(b.monthFirst), static_cast<int16>(b.member),
                             static_cast<int16>(b.slot), b.type, static_cast<int16>(b.court));
    PresenceCheck(t);
    ReturnToMenu(t);
    return;
  }
  // Both copies must be taken before BookInMemory changes the originals, as a failed save needs
  // them to undo the booking.
  const DayBoard dayBefore = t.Day;
  const MemberRecord memberBefore = t.Members[b.member];
  // The play record saved on the way is part of the booking's one change.
  SaveTransaction change(t);
  BookInMemory(t, b, v.kind);
  RenderCourtButton(t, b.slot, b.court);
  if (!SaveDayAndMember(t, b.monthFirst, b.member, dayBefore, memberBefore)) {
    // Not on disk: not booked. The court is drawn free again.
    RenderCourtButton(t, b.slot, b.court);
    PresenceCheck(t);
    ShowMessageThenMenu(t, NotSavedText(t));
    return;
  }
  PresenceCheck(t);
  ReturnToMenu(t);
}

PlayLimit CheckPlayNowLimits(ReservationTerminal& t, int slot) {
  PlayLimit result;
  const int member = t.session.CurrentMember;
  if (member < 0 || member > kSpareMember) return result;
  const MemberRecord& m = t.Members[member];
  if (m.PlayState > 0) {
    std::string played = TrimRight(m.PlayDate);
    if (played.empty()) played = "01-01-2002";
    const int b = DaysBetween(t.board.BoardDate, SwapDayMonth(played));
    // 99 lies outside the -1 to 1 test, so a play on a date not handled below refuses nothing.
    int diff = 99;
    // With PlaySlot 29, slots 28 to 30 are refused and slot 31 is free again.
    if (b == 0) diff = slot - m.PlaySlot;
    else if (b == 1) diff = slot + 24 - m.PlaySlot;
    if (diff >= -1 && diff <= 1) result.refused = true;
  }
  // Tested even without a running play record; its reason tells the caller that the hour limit
  // applied.
  if (m.Kind == kDayMember && MondayToFriday(WeekdayOfMonthFirst(t.board.BoardDate)) && slot >= 36) {
    result.refused = true;
    result.reason = PlayLimitReason::TimeLimit;
  }
  return result;
}

}  // namespace quorim
