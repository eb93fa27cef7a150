#include "reservation/fixed_hour_search.h"

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "core/software_clock.h"
#include "core/week_file_days.h"
#include "reservation/member_dates.h"
#include "reservation/reservation_rules.h"
#include "reservation/reservation_terminal.h"

namespace quorim {

namespace {

void Carry(int& day, int& year) {
  while (day > DaysInYear(year)) {
    day -= DaysInYear(year);
    ++year;
  }
}

// The days a search goes through: from the server through the day board in
// client mode, from the week files otherwise, each file read once.
class SearchDays {
 public:
  explicit SearchDays(ReservationTerminal& t) : t_(t), client_(t.settings.ClientMode), files_(t) {}
  // `last`: the last day the search may reach.
  void Look(YearDay date, YearDay last) {
    if (client_) {
      LoadDay(t_, DateFromDayOfYear(date.day, date.year));
    } else {
      files_.Look(date, last);
    }
  }
  // A template, so that the searches, day after day up to ValidUntil, test
  // their statuses inline.
  template <typename StatusFits>
  bool HoldsCourt(int slot, int member, StatusFits statusFits) const {
    for (int c = 0; c < 4; ++c) {
      if (statusFits(Status(slot, c)) && Holder(slot, c) == member) return true;
    }
    return false;
  }

 private:
  int16 Holder(int slot, int court) const {
    return client_ ? t_.Day[slot].Players[court * 4] : files_.Holder(slot, court);
  }
  int16 Status(int slot, int court) const {
    return client_ ? t_.Day[slot].Status[court] : files_.Status(slot, court);
  }

  ReservationTerminal& t_;
  const bool client_;
  WeekFileDays files_;
};

// A real month-first date as a day of its year: DaysBetween orders them alike.
YearDay DayOf(const std::string& monthFirst) {
  const DayOfYearResult r = DayOfYear(monthFirst);
  return {.year = r.year, .day = r.day};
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
  const YearDay last = DayOf(until);
  SearchDays days(t);
  // As far as ValidUntil, whatever it is: a date that cannot be read ends it above.
  for (;; at.day += 7) {
    Carry(at.day, at.year);
    const YearDay date{.year = at.year, .day = at.day};
    if (date > last) return {};
    days.Look(date, date);  // one day a week: nothing else of the file is wanted
    if (days.HoldsCourt(slot, member, statusFits) == wantHeld)
      return {true, DateFromDayOfYear(date.day, date.year), slot};
  }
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
  YearDay date = DayOf(today);
  const YearDay last = DayOf(until);
  int from = CurrentSlot(t);
  SearchDays days(t);
  for (;; ++date.day, from = 0) {
    Carry(date.day, date.year);
    if (date > last) return {};
    days.Look(date, last);
    for (int s = from < 0 ? 0 : from; s <= 47; ++s) {
      if (days.HoldsCourt(s, member, OpenLessonOrEvent))
        return {true, DateFromDayOfYear(date.day, date.year), s};
    }
  }
}

}  // namespace quorim
