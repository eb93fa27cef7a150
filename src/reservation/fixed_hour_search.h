#pragma once
// The searches of the fixed-hour, lesson and event buttons through the day
// files, for CurrentMember. In local mode they read each week file once and
// leave DayBoard as it was; in client mode they fetch day by day and leave
// DayBoard holding the last day looked at.
#include <string>

namespace quorim {

struct ReservationTerminal;

struct FoundBooking {
  bool found = false;
  std::string date;  // month-first
  int slot = 0;
};

struct SearchStart {
  int day = 0;   // day of the year
  int year = 0;
};

// Today when the fixed hour's weekday is still to come this week (or today and
// its hour has not passed yet), otherwise that weekday of next week.
SearchStart FixedHourSearchStart(const ReservationTerminal& t);
// Book: the first week, up to ValidUntil, whose fixed hour the member does not hold yet.
FoundBooking FindFreeFixedHourWeek(ReservationTerminal& t);
// Cancel: the first week holding the member's unconfirmed fixed hour (Status exactly 5).
FoundBooking FindOwnFixedHour(ReservationTerminal& t);
// Cancel: from now on, the first unconfirmed lesson or event (Status exactly 6 or 7)
// the member holds.
FoundBooking FindOwnLessonOrEvent(ReservationTerminal& t);

}  // namespace quorim
