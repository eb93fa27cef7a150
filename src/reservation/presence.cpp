#include "reservation/presence.h"

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/event_log.h"
#include "core/kind_colours.h"
#include "core/member_record.h"
#include "core/save_transaction.h"
#include "reservation/board_render.h"
#include "reservation/member_dates.h"
#include "reservation/reservation_rules.h"
#include "reservation/reservation_terminal.h"
#include "reservation/undo_on_failure.h"

namespace quorim {

namespace {

constexpr const char* kNoPlayDate = "01-01-2002";
constexpr int kLastSlot = 47;

// The record of a member, or none when the number cannot index the table.
MemberRecord* RecordOf(ReservationTerminal& t, int n) {
  if (n < 1 || n > kSpareMember) return nullptr;
  return &t.Members[n];
}

MemberRecord* CurrentRecord(ReservationTerminal& t) { return RecordOf(t, t.session.CurrentMember); }

// Holder counts only once confirmed; every fellow player counts.
int CountPlayers(const WeekSlotRecord& r, int court) {
  int count = IsConfirmed(r.Status[court]) ? 1 : 0;
  for (int k = 1; k <= 3; ++k) {
    if (r.Players[court * 4 + k] != 0) ++count;
  }
  return count;
}

void EvaluateCourt(ReservationTerminal& t, const DayBoard& day, int slot, int court, int entry) {
  const WeekSlotRecord& r = day[slot];
  const int kind = BookingKind(r.Status[court]);
  const int count = CountPlayers(r, court);
  bool& flag = t.board.CourtBlinking[entry];
  if (kind == 0) {
    flag = false;
  } else if (kind == 6 || kind == 7) {
    // A lesson or event is in use once anybody confirmed; nobody yet does not start a blink.
    if (count >= 1) flag = false;
  } else if (count == 2 || count == 4) {
    flag = false;
  } else {
    KindColour(kind, t.board.CourtColour[entry]);
    flag = true;
  }
}

bool SlotHoldsMember(const WeekSlotRecord& r, int member) {
  for (int i = 0; i < 16; ++i) {
    if (r.Players[i] == member) return true;
  }
  return false;
}

// Hour number formatted "##": no digits at all for 0.
std::string HourText(int hour) { return hour == 0 ? std::string() : std::to_string(hour); }

}  // namespace

void RecordPlay(ReservationTerminal& t, int slot) {
  RecordPlayOf(t, t.session.CurrentMember, t.board.BoardDate, slot);
}

void RecordPlayOf(ReservationTerminal& t, int member, const std::string& monthFirst, int slot) {
  MemberRecord* m = RecordOf(t, member);
  if (!m) return;
  std::string played;
  if (!MemberDateMonthFirst(m->PlayDate, played)) played = SwapDayMonth(kNoPlayDate);
  const int b = DaysBetween(monthFirst, played);
  if (b == 0) {
    const int diff = slot - m->PlaySlot;
    m->PlayState = (diff > 0 && diff <= 4) ? 1 : 2;
  } else if (b == 1 && slot + 24 - m->PlaySlot <= 4) {
    return;  // a play of the next day close enough keeps its record
  } else {
    m->PlayState = 2;
  }
  SetField(m->PlayDate, SwapDayMonth(monthFirst));
  m->PlaySlot = static_cast<int16>(slot);
  SaveMember(t, member);
}

void LeavePlay(ReservationTerminal& t, int slot) {
  MemberRecord* m = CurrentRecord(t);
  if (!m) return;
  const std::string boardDate = t.board.BoardDate;
  if (m->PlayState <= 0 || TrimRight(m->PlayDate) != SwapDayMonth(boardDate) || m->PlaySlot != slot) {
    return;
  }
  const int member = t.session.CurrentMember;
  std::string nextDate;
  bool found = false;
  std::string foundDate;
  int foundSlot = 0;
  for (int i = 1; i <= 9 && !found; ++i) {
    int s = slot + i;
    std::string date = boardDate;
    if (s > kLastSlot) {
      s -= kLastSlot + 1;
      if (nextDate.empty()) {
        const DayOfYearResult d = DayOfYear(boardDate);
        nextDate = DateAfterDays(d.day, d.year, 1);
        LoadDay(t, nextDate);
      }
      date = nextDate;
    }
    if (s < 0 || s > kLastSlot) continue;
    if (SlotHoldsMember(t.Day[s], member)) {
      found = true;
      foundDate = date;
      foundSlot = s;
    }
  }
  if (found) {
    SetField(m->PlayDate, SwapDayMonth(foundDate));
    m->PlaySlot = static_cast<int16>(foundSlot);
  } else {
    m->PlayState = 0;
    SetField(m->PlayDate, kNoPlayDate);
    m->PlaySlot = 0;
  }
  SaveMember(t, member);
  if (!nextDate.empty()) LoadDay(t, boardDate);
}

namespace {

// `boardDayHeld`: DayBoard holds the board's day as its file has it, so when
// today is looked at where it is kept, nothing needs loading again.
void CheckPresence(ReservationTerminal& t, bool boardDayHeld) {
  const std::string today = t.clock.ClockDate;
  if (today.empty()) return;  // clock not started yet
  const int h = 2 * ClockHour(t);
  const int m = ClockMinute(t);
  if (h < 0 || h > kLastSlot - 1) return;
  const bool fullHour = m >= 10;
  const int halfHour = m < 30 && h > 0 ? h - 1 : m >= 40 ? h + 1 : -1;
  if (!fullHour && halfHour < 0) return;
  // Local mode looks at today's day where it is kept; the server's days, and a
  // file that cannot be read (reported, free), come through the day board.
  std::string error;
  const DayBoard* day = t.settings.ClientMode ? nullptr : StoredDay(t, today, error);
  if (!day) {
    LoadDay(t, today);
    day = &t.Day;
  }
  if (fullHour) {
    for (int c = 0; c < 4; ++c) EvaluateCourt(t, *day, h, c, c);
  }
  if (halfHour >= 0) {
    for (int c = 0; c < 4; ++c) EvaluateCourt(t, *day, halfHour, c, 4 + c);
  }
  if (day == &t.Day || !boardDayHeld) LoadDay(t, t.board.BoardDate);
}

}  // namespace

void PresenceCheck(ReservationTerminal& t) { CheckPresence(t, false); }

void PresenceCheckOfRedraw(ReservationTerminal& t) { CheckPresence(t, true); }

void ChargePlayedTurn(ReservationTerminal& t) {
  MemberRecord* m = CurrentRecord(t);
  if (!m || m->PlayState <= 0) return;
  std::string played;
  // A play record without a readable date can never be matched again: it is over.
  bool over = true;
  if (MemberDateMonthFirst(m->PlayDate, played)) {
    const int d = DaysBetween(played, t.clock.ClockDate);
    over = d >= 1 || (d == 0 && CurrentSlot(t) - m->PlaySlot >= 2);
  }
  if (!over) return;
  const MemberRecord before = *m;
  if (m->PlayState == 2) ++m->TurnsUsed;
  m->PlayState = 0;
  // Not saved: not charged, the next menu tries again.
  SaveMemberOrUndo(t, t.session.CurrentMember, before);
}

void CheckMissedReservation(ReservationTerminal& t) {
  MemberRecord* m = CurrentRecord(t);
  if (!m || m->HasReservation == 0) return;
  const int member = t.session.CurrentMember;
  const MemberRecord before = *m;
  // The turn and the end of the booking are one change: a kill between them
  // would charge the turn again at the next menu.
  SaveTransaction change(t);
  const std::string reserved = TrimRight(m->ReservationDate);
  SetField(m->ReservationDate, reserved);
  bool punish = false;
  int slot = 0;
  std::string reservedMonthFirst;
  if (!MemberDateMonthFirst(reserved, reservedMonthFirst)) {
    // A booking whose date cannot be read cannot be checked: drop it unpunished.
    m->HasReservation = 0;
  } else {
    const int d = DaysBetween(reservedMonthFirst, t.clock.ClockDate);
    slot = m->ReservationSlot;
    const bool over = d >= 1 || (d == 0 && CurrentSlot(t) - slot >= 2);
    if (over) {
      LoadDay(t, reservedMonthFirst);
      const int court = m->ReservationCourt - 1;
      // A court or slot outside the board: nothing to check there, the booking just ends.
      if (court >= 0 && court <= 3 && slot >= 0 && slot <= kLastSlot) {
        const WeekSlotRecord& r = t.Day[slot];
        if (!IsConfirmed(r.Status[court])) {
          punish = true;
          ++m->TurnsUsed;
          SaveMember(t, member);
        }
        if (r.Players[court * 4 + 1] == 0 && r.Players[court * 4 + 2] == 0 &&
            r.Players[court * 4 + 3] == 0) {
          punish = true;
        }
      }
      m->HasReservation = 0;
      if (punish) ApplyWeekBan(t, reserved);
    }
  }
  // Not saved: nothing happened, the next menu judges the booking again.
  if (SaveMemberOrUndo(t, member, before) && punish) {
    WriteLog(t, 4, static_cast<int16>(member), ClockDateDayFirst(t), ClockHourMinute(t), "Punish " + reserved,
             "New From = " + m->ValidFrom + " hour was " + HourText(slot / 2));
  }
  LoadDay(t, t.board.BoardDate);
}

bool IsLateCancellation(ReservationTerminal& t) { return IsLateCancellationOf(t, t.session.CurrentMember); }

bool IsLateCancellationOf(ReservationTerminal& t, int member) {
  MemberRecord* m = RecordOf(t, member);
  std::string reserved;
  if (!m || !MemberDateMonthFirst(m->ReservationDate, reserved)) return false;
  const int d = DaysBetween(t.clock.ClockDate, reserved);
  const int now = CurrentSlot(t);
  return (d == 0 && m->ReservationSlot - now <= 4) || (d == 1 && m->ReservationSlot + 48 - now <= 4);
}

void ApplyWeekBan(ReservationTerminal& t, const std::string& dayFirst) {
  ApplyWeekBanTo(t, t.session.CurrentMember, dayFirst);
}

void LogLateCancel(ReservationTerminal& t, int member, const std::string& dayFirst, int slot) {
  const MemberRecord* m = RecordOf(t, member);
  if (!m) return;
  WriteLog(t, 4, static_cast<int16>(member), ClockDateDayFirst(t), ClockHourMinute(t),
           "Late cancel " + dayFirst, "New From = " + m->ValidFrom + " hour was " + HourText(slot / 2));
}

void ApplyWeekBanTo(ReservationTerminal& t, int member, const std::string& dayFirst) {
  MemberRecord* m = RecordOf(t, member);
  std::string date;
  if (!m || !MemberDateMonthFirst(dayFirst, date)) return;  // no date to count from
  const DayOfYearResult d = DayOfYear(date);
  SetField(m->ValidFrom, SwapDayMonth(DateAfterDays(d.day, d.year, 7)));
}

}  // namespace quorim
