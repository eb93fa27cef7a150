#include "reservation/reservation_rules.h"

#include <string>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/booking_texts.h"
#include "reservation/presence.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

constexpr int kLastSlot = 47;

bool MondayToFriday(int weekday) { return weekday != 1 && weekday != 7; }

bool HasMemberAt(const WeekSlotRecord& record, int member) {
  // All four positions of all four courts: a fellow player counts as well.
  for (int e = 0; e < 16; ++e)
    if (record.Players[e] == member) return true;
  return false;
}

bool DoubleBooked(const ReservationTerminal& t, int slot, int member) {
  if (slot > 0 && HasMemberAt(t.Day[slot - 1], member)) return true;
  if (HasMemberAt(t.Day[slot], member)) return true;
  return slot < kLastSlot && HasMemberAt(t.Day[slot + 1], member);
}

bool NearStart(const ReservationTerminal& t, int slot) {
  const int u = DaysBetween(t.clock.ClockDate, t.board.BoardDate);
  const int n = CurrentSlot(t);
  if (u == 0) return slot - n >= -1 && slot - n <= 4;
  if (u == 1) return slot + 48 - n >= -1 && slot + 48 - n <= 4;
  return false;
}

// A refusal of steps 7 to 13: false when the session ended meanwhile (the
// message was not closed with OK, or the menu shown after it ended it).
bool Refuse(ReservationTerminal& t, const std::string& text) {
  if (!ShowMessageThenMenu(t, text)) return false;
  return !SessionEnded(t);
}

void RecordBooking(ReservationTerminal& t, int member, int slot, int court, int16 type, int16 kind) {
  MemberRecord& m = t.Members[member];
  WeekSlotRecord& record = t.Day[slot];
  if (type == kReserveOrdinary) {
    m.HasReservation = 1;
    SetField(m.ReservationDate, SwapDayMonth(t.board.BoardDate));
    m.ReservationSlot = static_cast<int16>(slot);
    m.ReservationCourt = static_cast<int16>(court + 1);
  }
  int16 status = kind;
  if (type == kReserveEvent) status = 7;
  else if (type == kReserveLesson) status = 6;
  else if (type == kReserveFixedHour) status = 5;
  record.Status[court] = status;
  if (NearStart(t, slot)) {
    // Booked this close to its start: the holder is taken as present.
    record.Status[court] = static_cast<int16>(record.Status[court] | kConfirmedFlag);
    RecordPlay(t, slot);
  }
  t.Day[slot].Players[court * 4] = static_cast<int16>(member);
  RenderCourtButton(t, slot, court);
  SaveDay(t, t.board.BoardDate);
  SaveMember(t, member);
  PresenceCheck(t);
  ReturnToMenu(t);
}

}  // namespace

int16 CurrentSlot(const ReservationTerminal& t) {
  const int hours = ClockHour(t);
  const int minutes = ClockMinute(t);
  int slot = 2 * hours;
  if (minutes >= 30 && (t.board.HalfHourRows || t.board.InSeason)) ++slot;
  return static_cast<int16>(slot);
}

int ButtonSlot(const ReservationTerminal& t, int index) {
  if (index < 0 || index > 23) return -1;
  const int row = index / 4;
  return t.board.BoardSlot + (t.board.HalfHourRows ? row : 2 * row);
}

void TryReserve(ReservationTerminal& t, int index) {
  const int slot = ButtonSlot(t, index);
  const int member = t.session.CurrentMember;
  if (slot < 0 || slot > kLastSlot || member < 1 || member > kMaxMember) return;
  const int court = index % 4;
  const int16 type = t.session.ReservationType;
  const std::string& today = t.clock.ClockDate;
  const std::string& boardDate = t.board.BoardDate;

  if (t.Day[slot].Status[court] != 0) return;

  const int d = DaysBetween(today, boardDate);
  if (d < 0 || (d == 0 && CurrentSlot(t) - slot > 1)) {
    ShowMessageThenMenu(t, TwoLines("U kunt enkel reserveren in", "het heden en de toekomst!"));
    return;
  }
  {
    const MemberRecord& m = t.Members[member];
    if (type == kReserveOrdinary && DaysBetween(today, SwapDayMonth(m.ValidFrom)) > 0) {
      ShowMessageThenMenu(t, TwoLines("U kunt slechts reserveren vanaf", LongDateText(m.ValidFrom)));
      return;
    }
    if (type == kReserveOrdinary && DaysBetween(SwapDayMonth(m.ValidUntil), boardDate) > 0) {
      ShowMessageThenMenu(t, TwoLines("U kan slechts reserveren tot", LongDateText(m.ValidUntil)));
      return;
    }
  }

  int16 kind = 4;
  bool refused = false;
  const int weekday = WeekdayOfMonthFirst(boardDate);
  const int16 memberKind = t.Members[member].Kind;
  if (memberKind == kYouth) {
    kind = 1;
    if (slot >= 37 && MondayToFriday(weekday)) {
      if (!Refuse(t, TwoLines("Jeugdabonnement", "Reservatie slechts tot 18:00"))) return;
      refused = true;
    }
  }
  if (memberKind == kDayMember) {
    kind = 1;
    if (slot >= 36 && MondayToFriday(weekday)) {
      if (!Refuse(t, TwoLines("Dagabonnement", "Reservatie slechts tot 17:30"))) return;
      refused = true;
    }
  }
  if (t.Members[member].TurnLimit >= 0 && type == kReserveOrdinary) {
    kind = 2;
    if (t.Members[member].TurnsUsed >= t.Members[member].TurnLimit) {
      if (!Refuse(t, "12 beurtenkaart opgebruikt.")) return;
      refused = true;
    }
  }
  if (refused) return;

  const MemberRecord& m = t.Members[member];
  if (type == kReserveFixedHour) {
    if (weekday != m.FixedDay) {
      ShowMessageThenMenu(t, TwoLines("Uw vast uur is op de", DayName(m.FixedDay)));
      return;
    }
    if (slot != m.FixedSlot) {
      ShowMessageThenMenu(t, TwoLines("Uw vast uur is", SlotClockText(m.FixedSlot)));
      return;
    }
  }
  if ((type == kReserveOrdinary || type == kReserveFixedHour) && DoubleBooked(t, slot, member)) {
    ShowMessageThenMenu(t, TwoLines("U kunt geen tweemaal binnen", "hetzelfde uur reserveren."));
    return;
  }
  const bool dayAllowed = weekday >= 1 && weekday <= 7 && ((m.PlayDays >> (weekday - 1)) & 1) != 0;
  if (type == kReserveLesson && !dayAllowed) {
    ShowMessageThenMenu(t, TwoLines("U kunt geen lesuur", "reserveren op de " + DayName(weekday)));
    return;
  }
  if (type == kReserveEvent && !dayAllowed) {
    ShowMessageThenMenu(t, TwoLines("U kunt geen terrein", "vastleggen op de " + DayName(weekday)));
    return;
  }

  if (t.settings.ClientMode) {
    t.marks.MemberFetched[member] = false;
    t.link().SendReservation(t, SwapDayMonth(boardDate), static_cast<int16>(member),
                             static_cast<int16>(slot), type, static_cast<int16>(court));
    PresenceCheck(t);
    ReturnToMenu(t);
    return;
  }
  RecordBooking(t, member, slot, court, type, kind);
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
    int diff = 99;
    if (b == 0) diff = slot - m.PlaySlot;
    else if (b == 1) diff = slot + 24 - m.PlaySlot;
    if (diff >= -1 && diff <= 1) result.refused = true;
  }
  if (m.Kind == kDayMember && MondayToFriday(WeekdayOfMonthFirst(t.board.BoardDate)) && slot >= 36) {
    result.refused = true;
    result.reason = PlayLimitReason::TimeLimit;
  }
  return result;
}

}  // namespace quorim
