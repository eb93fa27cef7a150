// A whole day of the terminal's own clock, second by second through the board's
// tick, with bookings in the week files: which courts are flagged when.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "board/board_screen.h"
#include "core/day_board.h"
#include "core/software_clock.h"
#include "reservation/presence.h"
#include "support/test_terminal.h"

namespace quorim::testing {
namespace {

const std::string kDay = "04-10-2013";
const std::string kNextDay = "04-11-2013";

void Put(Terminal& t, const std::string& date, int slot, int court, int16 status, int16 holder,
         std::initializer_list<int16> fellows = {}) {
  LoadDay(t, date);
  WeekSlotRecord& r = t.Day[slot];
  r.Status[court] = status;
  r.Players[court * 4] = holder;
  int k = 1;
  for (int16 f : fellows) r.Players[court * 4 + k++] = f;
  SaveDay(t, date);
  LoadDay(t, t.board.BoardDate);
}

// Entry of CourtBlinking flagged from `from` to `to` (hh:mm, both included) of a date.
struct Blink {
  std::string date;
  int entry;
  std::string from, to;
};

int Minutes(const std::string& hhmm) { return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2)); }

bool Expected(const std::vector<Blink>& blinks, const std::string& date, int minute, int entry) {
  for (const Blink& b : blinks) {
    if (b.date == date && b.entry == entry && Minutes(b.from) <= minute && minute <= Minutes(b.to)) return true;
  }
  return false;
}

TEST(DayRun, FlagsExactlyTheIncompleteCourtsOfTheRunningHour) {
  TestTerminal tt({2013, 4, 9, 23, 58, 59});
  Terminal& t = tt.t();
  t.settings.TouchDisabled = true;
  t.board.BoardDate = "04-09-2013";

  Put(t, kDay, 0, 0, 4, 101);                       // nobody at midnight
  Put(t, kDay, 13, 1, 4 | 128, 102, {103, 104});   // three of a double at 06:30
  Put(t, kDay, 20, 0, 4, 105, {106});               // holder not there yet at 10:00
  Put(t, kDay, 20, 1, 4 | 128, 107, {108});         // complete single
  Put(t, kDay, 21, 2, 2 | 128, 109);                // the holder alone at 10:30
  Put(t, kDay, 27, 1, 4 | 128, 125, {126, 127});    // three at 13:30
  Put(t, kDay, 28, 0, 4 | 128, 128);                // the holder alone at 14:00
  Put(t, kDay, 28, 3, 6, 5);                        // lesson: nobody confirmed, no blink
  Put(t, kDay, 29, 1, 7 | 128, 6);                  // event in use
  Put(t, kDay, 33, 0, 4, 110, {111, 112});          // two players count as a single
  Put(t, kDay, 36, 0, 1 | 128, 113, {114, 115, 116});
  Put(t, kDay, 36, 2, 5, 117, {118, 119, 120});     // fixed hour, holder missing
  Put(t, kDay, 47, 3, 4, 121, {122});               // last half hour of the day
  Put(t, kNextDay, 1, 0, 4, 123);                   // 00:30 of the next day
  Put(t, "04-17-2013", 20, 2, 4, 124);              // a week later: not today

  const std::vector<Blink> blinks = {
      {kDay, 0, "00:10", "00:59"},     {kDay, 5, "06:40", "07:39"}, {kDay, 0, "10:10", "10:19"},
      {kDay, 6, "10:40", "11:39"},     {kDay, 5, "13:40", "14:34"}, {kDay, 0, "14:10", "14:59"},
      {kDay, 2, "18:10", "18:59"},     {kDay, 7, "23:40", "23:59"},
      {kNextDay, 4, "00:40", "00:59"},
  };

  BoardLoadStep(t);
  int checkedMinutes = 0;
  // From 23:59 of the day before to 00:59 of the day after, one tick per second;
  // each minute is looked at after its last second.
  for (int minute = 0; minute < 1 + 24 * 60 + 60; ++minute) {
    for (int second = 0; second < 60; ++second) {
      tt.clock.AddSeconds(1);
      OneSecondTick(t);
    }
    const std::string date = t.clock.ClockDate;
    const std::string now = t.clock.ClockTime.substr(0, 5);
    if (date == kDay && now == "10:20") {
      // The holder confirms at the terminal; the tap checks presence at once.
      Put(t, kDay, 20, 0, 4 | 128, 105, {106});
      PresenceCheck(t);
    }
    // "Vandaag" pressed: a full redraw clears the flags and checks again.
    if (date == kDay && (now == "14:05" || now == "14:35")) ClickSideButton(t, 0);
    if (date != kDay && date != kNextDay) continue;
    if (date == kNextDay && Minutes(now) > 59) break;
    ++checkedMinutes;
    for (int e = 0; e < 8; ++e) {
      EXPECT_EQ(t.board.CourtBlinking[e], Expected(blinks, date, Minutes(now), e))
          << date << " " << now << " entry " << e;
    }
  }
  EXPECT_EQ(checkedMinutes, 24 * 60 + 60);
}

}  // namespace
}  // namespace quorim::testing
