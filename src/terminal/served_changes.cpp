// Bookings, cancels, releases, member records and play changes that other
// terminals ask the serving side for, carried out by the same rules as at
// this terminal's own board. The day board is a working copy: each change
// loads the day asked for, writes it back, and the board's day is loaded
// again after.
#include <algorithm>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_transaction.h"
#include "reservation/presence.h"
#include "reservation/reservation_rules.h"
#include "reservation/undo_on_failure.h"
#include "terminal/terminal.h"

namespace quorim {
namespace {

void ClearCourt(WeekSlotRecord& record, int court) {
  record.Status[court] = 0;
  for (int k = 0; k < 4; ++k) record.Players[court * 4 + k] = 0;
}

// The board shows the day again; its next tick draws what changed there.
void BackToTheBoardsDay(Terminal& t, const std::vector<std::string>& changed) {
  LoadDay(t, t.board.BoardDate);
  if (std::find(changed.begin(), changed.end(), t.board.BoardDate) != changed.end())
    t.linkState.BoardRefreshPending = true;
}

// "Reservatie annuleren" for a member at another terminal: the late-cancel
// week ban included, no dialog.
bool CancelOrdinary(Terminal& t, int member, std::string& monthFirst) {
  MemberRecord& m = t.Members[member];
  if (m.HasReservation == 0) return false;
  const MemberRecord before = m;
  const std::string date = TrimRight(m.ReservationDate);
  monthFirst = SwapDayMonth(date);
  if (!IsRealMonthFirstDate(monthFirst)) return false;
  SetField(m.ReservationDate, date);
  const bool late = IsLateCancellationOf(t, member);
  if (late) ApplyWeekBanTo(t, member, date);
  LoadDay(t, monthFirst);
  const DayBoard dayBefore = t.Day;
  const int slot = m.ReservationSlot, court = m.ReservationCourt - 1;
  if (slot >= 0 && slot <= 47 && court >= 0 && court <= 3) ClearCourt(t.Day[slot], court);
  m.HasReservation = 0;
  if (!SaveDayAndMember(t, monthFirst, member, dayBefore, before)) return false;
  if (late) LogLateCancel(t, member, date, slot);
  return true;
}

// The court-button release: only the member's own fixed hour, lesson or event.
bool Release(Terminal& t, const ReservationRequest& r, const std::string& monthFirst) {
  LoadDay(t, monthFirst);
  WeekSlotRecord& record = t.Day[r.Slot];
  const int16 status = record.Status[r.Court];
  if (record.Players[r.Court * 4] != r.Member || (status != 5 && status != 6 && status != 7)) return false;
  const DayBoard dayBefore = t.Day;
  ClearCourt(record, r.Court);
  return SaveDayOrUndo(t, monthFirst, dayBefore);
}

}  // namespace

std::vector<std::string> Terminal::ServeReservation(const ReservationRequest& r) {
  std::vector<std::string> changed;
  if (settings.ClientMode || !MemberTable::Valid(r.Member)) return changed;
  std::string monthFirst = SwapDayMonth(r.DayFirst);
  if (r.Action >= 0 && r.Action <= 3) {
    LoadDay(*this, monthFirst);
    BookingTarget b;
    b.member = r.Member;
    b.monthFirst = monthFirst;
    b.slot = r.Slot;
    b.court = r.Court;
    b.type = r.Action;
    const BookingVerdict v = JudgeBooking(*this, b);
    if (!v.occupied && v.refusals.empty()) {
      const DayBoard dayBefore = Day;
      const MemberRecord memberBefore = Members[r.Member];
      // The play record saved on the way is part of the booking's one change.
      SaveTransaction change(*this);
      BookInMemory(*this, b, v.kind);
      if (SaveDayAndMember(*this, monthFirst, r.Member, dayBefore, memberBefore)) changed.push_back(monthFirst);
    }
  } else if (r.Action == 10) {
    if (CancelOrdinary(*this, r.Member, monthFirst)) changed.push_back(monthFirst);
  } else if (r.Action == 11) {
    if (Release(*this, r, monthFirst)) changed.push_back(monthFirst);
  }
  BackToTheBoardsDay(*this, changed);
  return changed;
}

bool Terminal::ServeStoreMember(int16 member, const MemberRecord& record) {
  if (settings.ClientMode || member < 1 || member > kMaxMember) return false;
  const MemberRecord before = Members[member];
  Members[member] = record;
  return SaveMemberOrUndo(*this, member, before);
}

std::vector<std::string> Terminal::ServePlayChange(int connection, const PlayChangeRequest& p) {
  std::vector<std::string> changed;
  if (settings.ClientMode) return changed;
  // Only the sender's own members: those its connection holds in use.
  auto own = [&](int16 n) {
    return n >= 1 && n <= kMaxMember && marks.MemberInUse[static_cast<std::size_t>(n)] &&
           marks.MemberInUseOwner[static_cast<std::size_t>(n)] == connection;
  };
  LoadDay(*this, p.MonthFirst);
  const DayBoard dayBefore = Day;
  WeekSlotRecord& record = Day[p.Slot];
  const int base = p.Court * 4;
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    int16& stored = record.Players[static_cast<std::size_t>(base + k)];
    const int16 wanted = p.Players[static_cast<std::size_t>(k)];
    // A member joins a free place or leaves the own one; nobody else moves.
    const bool joins = stored == 0 && own(wanted);
    const bool leaves = wanted == 0 && own(stored);
    if (joins || leaves) {
      stored = wanted;
      any = true;
    }
  }
  // The holder's confirmation: only the flag, only by the holder.
  int16& status = record.Status[p.Court];
  const bool flagOnly = (status & ~kConfirmedFlag) == (p.Status & ~kConfirmedFlag);
  if (flagOnly && status != p.Status && own(record.Players[static_cast<std::size_t>(base)])) {
    status = p.Status;
    any = true;
  }
  if (any) {
    if (SaveDayOrUndo(*this, p.MonthFirst, dayBefore)) changed.push_back(p.MonthFirst);
  }
  BackToTheBoardsDay(*this, changed);
  return changed;
}

}  // namespace quorim
