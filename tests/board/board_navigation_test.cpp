// The board's side buttons and the idle logout.
#include "board/board_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "reservation/board_render.h"

namespace quorim {
namespace {

using testing::BoardTerminal;

// ---- side buttons ----

struct HourCase {
  // True for rows of half an hour, false for rows of a full hour. The highest first slot depends
  // on it: 42 or 36 outside the season.
  bool halfHourRows;
  // Makes the row call InSeason after Today, which shifts the limits: 37 is the last slot with
  // full-hour rows, and the first is 1 on the Wednesday but 2 on the Friday.
  bool season;
  DateTimeParts day;
  // The board's first slot before the click, in half hours from midnight.
  int from;
  bool forward;
  // The slot expected after one click; it equals from where the board already stands at its limit.
  int to;
};

// A click moves the board two slots, one hour, and is cut off at the limits: 34 forward gives 36,
// and 1 back gives 0 rather than -1. With half-hour rows in season the moves are not each other's
// mirror: 20 goes forward to 22, but 22 goes back to 21.
TEST(HourButtonsTest, LimitsAndAlignment) {
  const DateTimeParts wednesday{2013, 4, 10, 9, 5, 0};
  const DateTimeParts friday{2013, 4, 12, 9, 5, 0};
  const std::vector<HourCase> cases = {
      {false, false, wednesday, 36, true, 36}, {false, false, wednesday, 34, true, 36},
      {false, false, wednesday, 0, false, 0},  {false, false, wednesday, 1, false, 0},
      {true, false, wednesday, 42, true, 42},  {true, false, wednesday, 41, true, 42},
      {true, false, wednesday, 21, true, 23},  {true, false, wednesday, 21, false, 19},
      {false, true, wednesday, 37, true, 37},  {false, true, wednesday, 37, false, 35},
      {false, true, wednesday, 1, false, 1},   {false, true, friday, 2, false, 2},
      {false, true, friday, 4, true, 6},       {true, true, wednesday, 20, true, 22},
      {true, true, wednesday, 22, false, 21},
  };
  for (const HourCase& c : cases) {
    BoardTerminal bt(c.day);
    bt.Today(c.from, c.halfHourRows);
    if (c.season) bt.InSeason();
    Terminal& t = bt.t();
    // Set beforehand, so the check below proves that the click clears it, also for a click that
    // leaves the slot where it was, such as 36 forward.
    t.board.BoardFollowsClock = true;
    ClickSideButton(t, c.forward ? 2 : 1);
    EXPECT_EQ(t.board.BoardSlot, c.to) << c.from << (c.forward ? " forward" : " back");
    EXPECT_FALSE(t.board.BoardFollowsClock);
  }
}

// Three clicks run through day and week and end at the hour again. The captions of buttons 1 and 2
// must change with each click, since the same two buttons serve all three units.
TEST(SideButtonsTest, MeerCyclesTheUnitAndCaptions) {
  BoardTerminal bt;
  bt.Today(16, true);
  Terminal& t = bt.t();
  const std::vector<std::pair<int, std::string>> expected = {
      {kUnitDay, "Dag"}, {kUnitWeek, "Week"}, {kUnitHour, "Uur"}};
  for (const auto& [unit, word] : expected) {
    ClickSideButton(t, 3);
    EXPECT_EQ(t.board.NavigationUnit, unit);
    EXPECT_EQ(bt.Side(1).caption, word + "\rachteruit");
    EXPECT_EQ(bt.Side(2).caption, word + "\rvooruit");
  }
}

// While a request waits the click is dropped whole: the slot stays 20 and the marks stay 0.
// Afterwards the same click moves to 22 and copies the tick count, 777, into both marks, from
// which the idle periods are measured.
TEST(SideButtonsTest, ClicksRestartTheIdlePeriodsUnlessARequestWaits) {
  BoardTerminal bt;
  bt.Today(20, false);
  Terminal& t = bt.t();
  t.board.TickCount = 777;
  t.linkState.RequestPending = true;
  ClickSideButton(t, 2);
  EXPECT_EQ(t.board.BoardSlot, 20);
  EXPECT_EQ(t.board.ReturnMark, 0);
  t.linkState.RequestPending = false;
  ClickSideButton(t, 2);
  EXPECT_EQ(t.board.BoardSlot, 22);
  EXPECT_EQ(t.board.ReturnMark, 777);
  EXPECT_EQ(t.board.LogoutMark, 777);
}

// At 15:20 the current hour begins at slot 30, and the today button puts the board one hour
// earlier, at 28. It also leaves the half-hour rows that the test started with.
TEST(SideButtonsTest, TodayLoginAndEinde) {
  BoardTerminal bt({2013, 4, 10, 15, 20, 0});
  bt.Today(4, true);
  Terminal& t = bt.t();
  t.board.BoardDate = "04-20-2013";
  ClickSideButton(t, 0);
  EXPECT_EQ(t.board.BoardDate, "04-10-2013");
  EXPECT_EQ(t.board.BoardSlot, 28);
  EXPECT_FALSE(t.board.HalfHourRows);

  ClickSideButton(t, 4);  // keypad hidden again without an entry
  // Must stop the test on failure, because the next line reads the first element.
  ASSERT_EQ(bt.ui.keypadPrompts.size(), 1u);
  EXPECT_EQ(bt.ui.keypadPrompts[0], "Geef uw lidnummer:");

  // Shown by hand, so that it is the mode and not a hidden button that makes the first click do
  // nothing.
  t.board.face.CmdDo[5].visible = true;
  ClickSideButton(t, 5);  // local mode: nothing
  EXPECT_FALSE(bt.ui.ended);
  t.settings.ClientMode = true;
  ClickSideButton(t, 5);
  EXPECT_TRUE(bt.ui.ended);
  // Indexes outside 0 to 5 must be ignored; the two calls just have to return.
  ClickSideButton(t, 6);
  ClickSideButton(t, -1);
}

// Day and week moves.
struct MoveFixture {
  // Each move starts from first slot 20 with full-hour rows, on the day given as the computer's
  // time.
  explicit MoveFixture(DateTimeParts now) : bt(now) { bt.Today(20, false); }
  void Unit(int16 unit) { bt.t().board.NavigationUnit = unit; }
  // Only the date field is written. Nothing is redrawn until the click that follows.
  void Board(const std::string& date) { bt.t().board.BoardDate = date; }
  const std::string& Date() { return bt.t().board.BoardDate; }
  BoardTerminal bt;
};

TEST(DayButtonsTest, AcrossTheYearBoundary) {
  MoveFixture forward({2013, 12, 31, 10, 0, 0});
  forward.Unit(kUnitDay);
  forward.Board("12-31-2013");
  ClickSideButton(forward.bt.t(), 2);
  EXPECT_EQ(forward.Date(), "01-01-2014");
  EXPECT_EQ(forward.bt.t().board.face.LblDspdatum.text, "Woensdag 01 Januari 2014");

  MoveFixture back({2013, 1, 1, 10, 0, 0});
  back.Unit(kUnitDay);
  back.Board("01-01-2013");
  ClickSideButton(back.bt.t(), 1);
  EXPECT_EQ(back.Date(), "12-31-2012");  // day 366 of a year divisible by 4
  EXPECT_FALSE(back.bt.t().board.BoardFollowsClock);

  MoveFixture leap({2012, 1, 1, 10, 0, 0});
  leap.Unit(kUnitDay);
  leap.Board("01-01-2012");
  // Widens the limit from the usual one week, so that the week limit cannot refuse this step over
  // the year boundary.
  leap.bt.t().board.WeeksBack = 10;
  ClickSideButton(leap.bt.t(), 1);
  EXPECT_EQ(leap.Date(), "12-31-2011");
}

TEST(DayButtonsTest, WeeksBackFromWeekOneReachesOneWeekIntoTheOldYear) {
  MoveFixture m({2013, 1, 1, 10, 0, 0});  // Tuesday of week 1
  m.Unit(kUnitDay);
  m.Board("01-01-2013");
  // More clicks than the limit allows: 15 of them go from 1 January to 17 December, and the other
  // 15 are refused without moving the date.
  for (int i = 0; i < 30; ++i) ClickSideButton(m.bt.t(), 1);
  // 31 December is week 54, 24-30 December week 53, 17-23 December week 52.
  EXPECT_EQ(m.Date(), "12-17-2012");
}

TEST(WeekButtonsTest, WeeksAheadAndBack) {
  MoveFixture m({2013, 4, 10, 10, 0, 0});  // week 15
  m.Unit(kUnitWeek);
  m.Board("04-10-2013");
  // Four of the six clicks move the board, from week 15 to 19; the last two are refused.
  for (int i = 0; i < 6; ++i) ClickSideButton(m.bt.t(), 2);
  EXPECT_EQ(m.Date(), "05-08-2013");  // week 19: four weeks ahead
  // Five clicks go from week 19 to week 14, one before the current week. The other three change
  // nothing.
  for (int i = 0; i < 8; ++i) ClickSideButton(m.bt.t(), 1);
  EXPECT_EQ(m.Date(), "04-03-2013");  // one week back

  MoveFixture year({2013, 12, 20, 10, 0, 0});  // week 51
  year.Unit(kUnitWeek);
  year.Board("12-20-2013");
  for (int i = 0; i < 6; ++i) ClickSideButton(year.bt.t(), 2);
  // 2014 week w counts as w + 52 - 51: weeks 1 to 3 of 2014 are reachable.
  EXPECT_EQ(year.Date(), "01-17-2014");
}

// The board starts exactly four weeks after today, in the next year. Week numbers start again
// there, so a plain comparison of them would take these weeks for the past and could refuse the
// way back.
TEST(WeekButtonsTest, BackTowardsTodayFromTheNextYearIsNeverRefused) {
  MoveFixture m({2013, 12, 30, 10, 0, 0});
  m.Unit(kUnitWeek);
  m.Board("01-27-2014");
  ClickSideButton(m.bt.t(), 1);
  EXPECT_EQ(m.Date(), "01-20-2014");
  ClickSideButton(m.bt.t(), 1);
  EXPECT_EQ(m.Date(), "01-13-2014");
}

// The click is refused, yet the board goes to full-hour rows and is drawn again, as the court
// label shows. BoardFollowsClock keeps its value, since the date did not move.
TEST(DayButtonsTest, RefusedMoveStillLeavesHalfHourRows) {
  MoveFixture m({2013, 4, 14, 10, 0, 0});  // Sunday: Monday is the next week
  Terminal& t = m.bt.t();
  t.board.HalfHourRows = true;
  // No week ahead is allowed, so the step from Sunday to Monday is over the limit.
  t.board.WeeksAhead = 0;
  m.Unit(kUnitDay);
  m.Board("04-14-2013");
  t.board.BoardFollowsClock = true;
  ClickSideButton(t, 2);
  EXPECT_EQ(m.Date(), "04-14-2013");
  EXPECT_FALSE(t.board.HalfHourRows);
  EXPECT_TRUE(t.board.BoardFollowsClock);
  EXPECT_EQ(t.board.face.Label4[2].text, "Terrein 3 I");
}

// Day 100 plus one is 101, the first day of the season, which already counts as in season. The
// labels must be drawn after the flag is worked out again, or they would belong to the day just
// left.
TEST(DayButtonsTest, InSeasonFollowsTheNewDay) {
  MoveFixture m({2013, 4, 10, 10, 0, 0});  // day 100
  Terminal& t = m.bt.t();
  t.linkState.SeasonBeginDay = 101;
  t.linkState.SeasonEndDay = 200;
  m.Unit(kUnitDay);
  m.Board("04-10-2013");
  ClickSideButton(t, 2);
  EXPECT_TRUE(t.board.InSeason);
  EXPECT_EQ(t.board.face.Label4[0].text, "Terrein 1  ");
  ClickSideButton(t, 1);
  EXPECT_FALSE(t.board.InSeason);
  EXPECT_EQ(t.board.face.Label4[0].text, "Terrein 1 I");
}

// In play mode the day buttons reach just today and tomorrow.
TEST(DayButtonsTest, PlayRestriction) {
  MoveFixture m({2013, 4, 10, 22, 15, 0});
  Terminal& t = m.bt.t();
  t.session.BoardClickMode = kClickPlay;
  // A slot that neither tomorrow's start nor today's would give, so each accepted move shows in it
  // and a refused one leaves 40.
  t.board.BoardSlot = 40;
  m.Unit(kUnitDay);
  m.Board("04-10-2013");

  ClickSideButton(t, 1);  // not before today
  EXPECT_EQ(m.Date(), "04-10-2013");
  EXPECT_EQ(t.board.BoardSlot, 40);

  ClickSideButton(t, 2);  // the next day from its first slot
  EXPECT_EQ(m.Date(), "04-11-2013");
  EXPECT_EQ(t.board.BoardSlot, 0);
  EXPECT_FALSE(t.board.BoardFollowsClock);

  ClickSideButton(t, 2);  // only from today
  EXPECT_EQ(m.Date(), "04-11-2013");

  ClickSideButton(t, 1);  // back to today and the current hour
  EXPECT_EQ(m.Date(), "04-10-2013");
  // At 22:15 one hour before the current hour is 44 - 2 = 42, cut off at 36 for full-hour rows.
  EXPECT_EQ(t.board.BoardSlot, 36);
  EXPECT_TRUE(t.board.BoardFollowsClock);

  m.Unit(kUnitWeek);  // weeks are not restricted
  ClickSideButton(t, 2);
  EXPECT_EQ(m.Date(), "04-17-2013");
}

// ---- idle logout ----

TEST(IdleLogoutTest, ResetsTheSessionAndReleasesTheMarks) {
  BoardTerminal bt;
  bt.Today(20, false);
  Terminal& t = bt.t();
  SessionState& s = t.session;
  s.CurrentMember = 12;
  s.ManagerMember = 7;
  s.ManagerMode = true;
  s.BoardClickMode = kClickReserve;
  s.MemberOnBoard = true;
  // Three marks: the member and the manager logged in here, and member 30, who belongs to neither
  // login. The logout may free just the first two.
  t.marks.MemberInUse[12] = t.marks.MemberInUse[7] = t.marks.MemberInUse[30] = true;
  t.marks.MemberInUseOwner[30] = 4;  // a remote terminal's mark stays
  // Far from the usual limits, as a manager login might leave them, so the reset to 4 and 1 is
  // visible.
  t.board.WeeksAhead = t.board.WeeksBack = 28;
  t.board.face.CmdDo[4].caption = "Terug";
  t.board.face.CmdDo[4].colour = Colour{1, 2, 3};
  // Hidden as during a login; the logout has to show all three again.
  for (int i = 1; i <= 3; ++i) t.board.face.CmdDo[static_cast<std::size_t>(i)].visible = false;
  IdleLogout(t);
  EXPECT_FALSE(t.marks.MemberInUse[12]);
  EXPECT_FALSE(t.marks.MemberInUse[7]);
  EXPECT_TRUE(t.marks.MemberInUse[30]);
  EXPECT_EQ(s.BoardClickMode, kClickNone);
  EXPECT_FALSE(s.MemberOnBoard);
  EXPECT_FALSE(s.ManagerMode);
  EXPECT_EQ(s.ManagerMember, 0);
  EXPECT_EQ(t.board.WeeksAhead, 4);
  EXPECT_EQ(t.board.WeeksBack, 1);
  EXPECT_EQ(bt.Side(4).caption, "Inloggen op\rlidnumer");
  EXPECT_EQ(bt.Side(4).colour, (Colour{192, 255, 192}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(bt.Side(i).visible);
}

}  // namespace
}  // namespace quorim
