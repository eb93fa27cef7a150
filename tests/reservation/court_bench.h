#pragma once
// A local-mode terminal with the software clock set by hand, members made in
// place and bookings written straight into the week files.
#include <initializer_list>
#include <string>

#include "core/calendar.h"
#include "core/day_board.h"
#include "core/member_record.h"
#include "support/test_terminal.h"
#include "terminal/terminal.h"

namespace quorim::testing {

struct CourtBench : TestTerminal {
  explicit CourtBench(const std::string& today = "04-10-2013", const std::string& time = "14:10:00") {
    Terminal& term = t();
    term.board.HalfHourRows = false;
    term.board.InSeason = false;
    SetNow(today, time);
    term.board.BoardDate = today;
    term.board.BoardSlot = 20;
  }

  // Today (month-first) and the time (hh:mm:ss) of the software clock.
  void SetNow(const std::string& today, const std::string& time) {
    t().clock.ClockDate = today;
    t().clock.ClockTime = time;
    t().clock.ClockStarted = true;
  }

  // An ordinary member, valid for years, logged in as CurrentMember.
  MemberRecord& Login(int n, int16 kind = kMember) {
    MemberRecord& m = t().Members[n];
    SetField(m.Name, "Lid " + std::to_string(n));
    m.Kind = kind;
    m.TurnLimit = -1;
    SetField(m.ValidFrom, "01-01-2013");
    SetField(m.ValidUntil, "31-12-2014");
    SetField(m.PlayDate, "");
    SetField(m.ReservationDate, "");
    t().session.CurrentMember = static_cast<int16>(n);
    return m;
  }

  MemberRecord& Member(int n) { return t().Members[n]; }

  // One court of one slot of a date, saved to its week file; DayBoard then
  // holds the board's day again.
  void Put(const std::string& date, int slot, int court, int16 status, int16 holder,
           std::initializer_list<int16> fellows = {}) {
    LoadDay(t(), date);
    WeekSlotRecord& r = t().Day[slot];
    r.Status[court] = status;
    r.Players[court * 4] = holder;
    int k = 1;
    for (int16 f : fellows) r.Players[court * 4 + k++] = f;
    SaveDay(t(), date);
    LoadDay(t(), t().board.BoardDate);
  }

  WeekSlotRecord SlotOn(const std::string& date, int slot) {
    LoadDay(t(), date);
    WeekSlotRecord r = t().Day[slot];
    LoadDay(t(), t().board.BoardDate);
    return r;
  }

  // A court of slot 0 of the board's day that tells which day DayBoard holds.
  void MarkBoardDay() { Put(t().board.BoardDate, 0, 3, 3, 999); }
  bool DayBoardHoldsBoardDay() { return t().Day[0].Players[12] == 999 && t().Day[0].Status[3] == 3; }
};

}  // namespace quorim::testing
