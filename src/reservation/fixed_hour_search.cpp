#include "reservation/fixed_hour_search.h"

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "reservation/member_dates.h"
#include "reservation/reservation_rules.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

constexpr int kMaxWeeks = kSearchYears * 53;
constexpr int kMaxDays = kSearchYears * 366;

void Carry(int& day, int& year) {
  while (day > DaysInYear(year)) {
    day -= DaysInYear(year);
    ++year;
  }
}

bool HoldsCourt(const WeekSlotRecord& r, int member, bool (*statusFits)(int16)) {
  for (int c = 0; c < 4; ++c) {
    if (r.Players[c * 4] == member && statusFits(r.Status[c])) return true;
  }
  return false;
}

bool AnyBooking(int16 status) { return status != 0; }
bool OpenFixedHour(int16 status) { return status == 5; }
bool OpenLessonOrEvent(int16 status) { return status == 6 || status == 7; }

// Week by week from the start date up to ValidUntil; `wantHeld` says whether the
// week looked for holds the member's booking or lacks it.
FoundBooking SearchWeeks(ReservationTerminal& t, bool (*statusFits)(int16), bool wantHeld) {
  const int member = t.session.CurrentMember;
  if (member < 1 || member > kSpareMember) return {};
  const MemberRecord& m = t.Members[member];
  std::string until;
  // A weekday or slot no board has can never be found.
  if (m.FixedDay < 1 || m.FixedDay > 7 || m.FixedSlot < 0 || m.FixedSlot > 47) return {};
  if (!MemberDateMonthFirst(m.ValidUntil, until)) return {};
  const int slot = m.FixedSlot;
  SearchStart at = FixedHourSearchStart(t);
  if (at.year == 0) return {};
  for (int week = 0; week < kMaxWeeks; ++week, at.day += 7) {
    Carry(at.day, at.year);
    const std::string date = DateFromDayOfYear(at.day, at.year);
    if (DaysBetween(until, date) > 0) return {};
    LoadDay(t, date);
    if (HoldsCourt(t.Day[slot], member, statusFits) == wantHeld) return {true, date, slot};
  }
  return {};
}

}  // namespace

SearchStart FixedHourSearchStart(const ReservationTerminal& t) {
  const int member = t.session.CurrentMember;
  std::string today;
  if (member < 1 || member > kSpareMember || !MemberDateMonthFirst(SwapDayMonth(t.clock.ClockDate), today)) {
    return {};
  }
  const MemberRecord& m = t.Members[member];
  const DayOfYearResult r = DayOfYear(today);
  SearchStart at{r.day, r.year};
  const int w = WeekdayOfMonthFirst(today);
  if (w == m.FixedDay) {
    if (2 * ClockHour(t) > m.FixedSlot) at.day += 7;
  } else if (w < m.FixedDay) {
    at.day += m.FixedDay - w;
  } else {
    at.day += m.FixedDay - w + 7;
  }
  Carry(at.day, at.year);
  return at;
}

FoundBooking FindFreeFixedHourWeek(ReservationTerminal& t) { return SearchWeeks(t, AnyBooking, false); }

FoundBooking FindOwnFixedHour(ReservationTerminal& t) { return SearchWeeks(t, OpenFixedHour, true); }

FoundBooking FindOwnLessonOrEvent(ReservationTerminal& t) {
  const int member = t.session.CurrentMember;
  std::string today, until;
  if (member < 1 || member > kSpareMember) return {};
  if (!MemberDateMonthFirst(SwapDayMonth(t.clock.ClockDate), today)) return {};
  if (!MemberDateMonthFirst(t.Members[member].ValidUntil, until)) return {};
  const DayOfYearResult r = DayOfYear(today);
  int day = r.day, year = r.year;
  int from = CurrentSlot(t);
  for (int n = 0; n < kMaxDays; ++n, ++day, from = 0) {
    Carry(day, year);
    const std::string date = DateFromDayOfYear(day, year);
    if (DaysBetween(until, date) > 0) return {};
    LoadDay(t, date);
    for (int s = from < 0 ? 0 : from; s <= 47; ++s) {
      if (HoldsCourt(t.Day[s], member, OpenLessonOrEvent)) return {true, date, s};
    }
  }
  return {};
}

}  // namespace quorim
