// The one-second tick: clock, idle returns, midnight and 01:00 jobs.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"
#include "board/board_screen.h"
#include "core/day_board.h"
#include "core/dialogs.h"
#include "core/kind_colours.h"
#include "reservation/board_render.h"

namespace quorim {
namespace {

using testing::BoardTerminal;

TEST(TickClockTest, LocalClockStartsAtTheFirstTickAndFollowsTheComputersMinute) {
  // Started during minute 0 of an hour: the clock must not wait for minute 1,
  // or the terminal has no date for up to a minute.
  BoardTerminal bt({2013, 4, 10, 9, 0, 0});
  Terminal& t = bt.t();
  t.board.BoardDate = "04-10-2013";
  // Each Tick moves the computer's clock on by one second and then runs the board's tick, so the
  // first tick sees 09:00:01.
  bt.Tick();  // 09:00:01
  EXPECT_TRUE(t.clock.ClockStarted);
  EXPECT_EQ(t.clock.ClockDate, "04-10-2013");
  EXPECT_EQ(t.clock.ClockTime, "09:00:01");
  EXPECT_EQ(t.board.face.LblUur.text, "09:00");
  // ClockTime is written when the minute changes, not every second. It therefore keeps the second
  // at which the clock was started.
  bt.Tick(58);  // 09:00:59: the minute is still the one last seen
  EXPECT_EQ(t.clock.ClockTime, "09:00:01");
  bt.Tick();
  EXPECT_EQ(t.clock.ClockTime, "09:01:00");
  // An hour of ticks crosses sixty minute changes and ends on the last of them, 10:01:00.
  bt.Tick(3600);
  EXPECT_EQ(t.clock.ClockTime, "10:01:00");
  EXPECT_EQ(t.board.face.LblUur.text, "10:01");
}

// In client mode the time held is the server's, and a change of the computer's minute adds one
// minute to it. On the first tick minute 5 counts as a change, so 14:00:00 becomes 14:01:00, while
// minute 0 does not.
TEST(TickClockTest, ServerClockAdvancesOnTheFirstTickUnlessTheMinuteIsZero) {
  struct Case {
    DateTimeParts computer;
    const char* after;
  };
  for (const Case& c :
       std::vector<Case>{{{2013, 4, 10, 9, 5, 0}, "14:01:00"}, {{2013, 4, 10, 9, 0, 0}, "14:00:00"}}) {
    BoardTerminal bt(c.computer);
    Terminal& t = bt.t();
    t.settings.ClientMode = true;
    // Filled in by hand, as if the server had sent its time. It differs from the computer's 09:05
    // to show that the hour is not taken from the computer.
    t.clock.ClockStarted = true;
    t.clock.ClockDate = "04-10-2013";
    t.clock.ClockTime = "14:00:00";
    t.board.BoardDate = "04-10-2013";
    bt.Tick();
    EXPECT_EQ(t.clock.ClockTime, c.after);
  }
}

// The count runs through the 16-bit range and goes on at 0 instead of 65536, so code that measures
// from a mark has to allow for a count lower than the mark.
TEST(TickCountTest, WrapsAfter65535) {
  BoardTerminal bt;
  bt.Today(16, false);
  Terminal& t = bt.t();
  t.board.TickCount = 65534;
  // Called directly, so that just the count moves on and the computer's clock stands still.
  OneSecondTick(t);
  EXPECT_EQ(t.board.TickCount, 65535);
  OneSecondTick(t);
  EXPECT_EQ(t.board.TickCount, 0);
}

// The return compares slots, not dates: at 15:20 the current first slot is 30 - 2 = 28, and a
// board at 30 goes back to it on the 120th tick after the click.
TEST(ReturnToNowTest, AfterTwoMinutesComparingOnlyTheSlot) {
  BoardTerminal bt({2013, 4, 10, 15, 20, 0});
  bt.Today(28, false);
  Terminal& t = bt.t();
  ClickSideButton(t, 2);
  ASSERT_EQ(t.board.BoardSlot, 30);
  bt.Tick(119);
  EXPECT_EQ(t.board.BoardSlot, 30);
  EXPECT_FALSE(t.board.BoardFollowsClock);
  bt.Tick();
  EXPECT_EQ(t.board.BoardSlot, 28);
  EXPECT_TRUE(t.board.BoardFollowsClock);

  // Another day at the same first slot stays until the top of the hour.
  t.board.BoardDate = "04-11-2013";
  t.board.BoardFollowsClock = false;
  t.board.ReturnMark = t.board.TickCount;
  // Slot 28 is already the current one, so no move is made and the date stays, but the board
  // counts as following the clock again. That is what lets the next hour bring it back to today.
  bt.Tick(120);
  EXPECT_EQ(t.board.BoardDate, "04-11-2013");
  EXPECT_TRUE(t.board.BoardFollowsClock);
  // 240 seconds have passed since 15:20:00, so 38 minutes more give 16:02:00. The hour has turned
  // and the first slot is 32 - 2 = 30.
  bt.Tick(60 * 38);  // 16:00:xx
  EXPECT_EQ(t.board.BoardDate, "04-10-2013");
  EXPECT_EQ(t.board.BoardSlot, 30);
}

TEST(ReturnToNowTest, NotWhileAMemberUsesTheBoard) {
  BoardTerminal bt({2013, 4, 10, 15, 20, 0});
  bt.Today(20, false);
  Terminal& t = bt.t();
  t.session.BoardClickMode = kClickReserve;
  for (int minute = 0; minute < 45; ++minute) {  // past 16:00, the member at work
    bt.Tick(60);
    // Renewed each minute, as by a member touching buttons. Without it the logout after 300 ticks
    // would free the board, and the test would no longer be about a board in use.
    t.board.LogoutMark = t.board.TickCount;
  }
  // Confirms that no logout took place; otherwise the slot below would prove nothing.
  ASSERT_EQ(t.session.BoardClickMode, kClickReserve);
  EXPECT_EQ(t.board.BoardSlot, 20);
}

struct TopOfHourCase {
  const char* name;
  DateTimeParts start;
  // The first slot before the hour turns. It is not the current one, so a move is visible.
  int boardSlot;
  // A mode other than kClickNone means that somebody is using the board, which keeps it in place.
  int16 clickMode;
  // Cleared by a move by hand; such a board does not go along with the hour.
  bool follows;
  bool firstRowRed;  // the blink phase when the hour turns
  // One hour before the new hour: 32 - 2 = 30 at 16:00. At midnight it is held at 0.
  int expectedSlot;
  const char* expectedDate;
};

// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const TopOfHourCase& c, std::ostream* os) { *os << c.name; }

class TopOfHour : public ::testing::TestWithParam<TopOfHourCase> {};

TEST_P(TopOfHour, GoesToTodayOnlyWhenIdleAndFollowingTheClock) {
  const TopOfHourCase& c = GetParam();
  BoardTerminal bt(c.start);
  bt.Today(c.boardSlot, false);
  Terminal& t = bt.t();
  t.settings.ClientMode = true;
  t.session.BoardClickMode = c.clickMode;
  t.board.BoardFollowsClock = c.follows;
  // Puts the first row in its red or its plain second before midnight; the move into the new day
  // must not depend on it.
  t.board.BlinkPhase[0] = c.firstRowRed;
  // Enough to pass the hour from both starts: 15:59:50 becomes 16:00:20 and 23:59:59 becomes
  // 00:00:29.
  bt.Tick(30);
  EXPECT_EQ(t.board.BoardSlot, c.expectedSlot) << c.name;
  EXPECT_EQ(t.board.BoardDate, c.expectedDate) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopOfHour,
    ::testing::Values(TopOfHourCase{"an idle board following the clock goes to the new hour",
                                    {2013, 4, 10, 15, 59, 50},
                                    20,
                                    kClickNone,
                                    true,
                                    false,
                                    30,
                                    "04-10-2013"},
                      TopOfHourCase{"a board moved by hand stays",
                                    {2013, 4, 10, 15, 59, 50},
                                    20,
                                    kClickNone,
                                    false,
                                    false,
                                    20,
                                    "04-10-2013"},
                      TopOfHourCase{"a board in use stays",
                                    {2013, 4, 10, 15, 59, 50},
                                    20,
                                    kClickLogin,
                                    true,
                                    false,
                                    20,
                                    "04-10-2013"},
                      TopOfHourCase{"an idle board goes into the new day at midnight",
                                    {2013, 4, 10, 23, 59, 59},
                                    36,
                                    kClickNone,
                                    true,
                                    false,
                                    0,
                                    "04-11-2013"},
                      TopOfHourCase{"an idle board goes into the new day at midnight in a red second",
                                    {2013, 4, 10, 23, 59, 59},
                                    36,
                                    kClickNone,
                                    true,
                                    true,
                                    0,
                                    "04-11-2013"}));

// A server that records the marks it is asked to free.
class MarkRecorder : public LinkClient {
 public:
  // Member number and lock flag in call order; false asks to free the mark.
  std::vector<std::pair<int16, bool>> locks;
  void RequestMemberLock(LinkTerminal&, int16 member, bool lock) override {
    locks.emplace_back(member, lock);
  }
};

// The logout falls on tick 300, not on 299. In local mode it clears the marks itself. In client
// mode it asks the server instead, for the current member first and then for the manager.
TEST(IdleLogoutTest, AfterFiveMinutesInBothModesFreeingTheMarks) {
  for (bool client : {false, true}) {
    testing::BoardTerminal bt;
    MarkRecorder server;
    Services s;
    s.link = &server;
    bt.UseServices(s);
    bt.Today(16, false);
    Terminal& t = bt.t();
    t.settings.ClientMode = client;
    t.session.BoardClickMode = kClickReserve;
    t.session.CurrentMember = 12;
    t.session.ManagerMember = 1;
    t.marks.MemberInUse[12] = t.marks.MemberInUse[1] = true;
    bt.Tick(299);
    EXPECT_EQ(t.session.BoardClickMode, kClickReserve);
    bt.Tick();
    EXPECT_EQ(t.session.BoardClickMode, kClickNone) << client;
    if (client) {
      EXPECT_EQ(server.locks, (std::vector<std::pair<int16, bool>>{{12, false}, {1, false}}));
    } else {
      // The terminal owns the marks in local mode, so they are cleared here and the server hears
      // nothing.
      EXPECT_FALSE(t.marks.MemberInUse[12]);
      EXPECT_FALSE(t.marks.MemberInUse[1]);
      EXPECT_TRUE(server.locks.empty());
    }
  }
}

// In client mode the wait of a request runs the tick: a member at work is not
// logged out under it.
TEST(IdleLogoutTest, NotWhileARequestWaits) {
  BoardTerminal bt;
  bt.Today(16, false);
  Terminal& t = bt.t();
  t.settings.ClientMode = true;
  t.session.BoardClickMode = kClickReserve;
  t.linkState.RequestPending = true;
  // Long enough for a logout, which is held back while the request waits.
  bt.Tick(300);
  EXPECT_EQ(t.session.BoardClickMode, kClickReserve);
  t.linkState.RequestPending = false;
  // The waiting did not restart the period: it has long run out, so the first tick after the
  // request logs out.
  bt.Tick();
  EXPECT_EQ(t.session.BoardClickMode, kClickNone);
}

// The click at tick 200 starts the 300 anew. The logout thus comes at tick 500 and not at 300.
TEST(IdleLogoutTest, KeysRestartThePeriod) {
  BoardTerminal bt;
  bt.Today(16, false);
  Terminal& t = bt.t();
  t.session.BoardClickMode = kClickReserve;
  bt.Tick(200);
  ClickSideButton(t, 3);
  bt.Tick(299);
  EXPECT_EQ(t.session.BoardClickMode, kClickReserve);
  bt.Tick();
  EXPECT_EQ(t.session.BoardClickMode, kClickNone);
}

TEST(IdleLogoutTest, HidesTheOpenDialogsWhichStayUnconfirmed) {
  BoardTerminal bt;
  bt.Today(16, false);
  Terminal& t = bt.t();
  bool hiddenDuringShow = false;
  // The callback runs while the dialog is open, so the ticks are nested inside ShowMessage, as
  // they are for a modal dialog on a running terminal. The logout has to hide the dialog from
  // within that call.
  bt.ui.whileShown[Dialog::Info].push_back([&] {
    bt.Tick(300);
    hiddenDuringShow = !bt.ui.IsShown(Dialog::Info);
  });
  bt.ui.infoAnswers.push_back(false);
  t.session.BoardClickMode = kClickReserve;
  EXPECT_FALSE(ShowMessage(t, "Test"));
  EXPECT_TRUE(hiddenDuringShow);

  // Keypad login: the logout hides the keypad without an entry.
  hiddenDuringShow = false;
  // Button 4 restarts the idle period and puts the board in use, so the 300 nested ticks are a
  // full period and end in a logout.
  bt.ui.whileShown[Dialog::Keypad].push_back([&] {
    bt.Tick(300);
    hiddenDuringShow = !bt.ui.IsShown(Dialog::Keypad);
  });
  ClickSideButton(t, 4);
  EXPECT_TRUE(hiddenDuringShow);
  // An idle logout must not pass for an entry: the login code sees an unconfirmed keypad and goes
  // no further.
  EXPECT_FALSE(t.dialogs.KeypadConfirmed);
  EXPECT_EQ(t.session.BoardClickMode, kClickNone);
}

TEST(MidnightTest, TodayButtonTurnsWithTheDate) {
  BoardTerminal bt({2013, 4, 10, 22, 59, 30});
  bt.Today(42, false);
  Terminal& t = bt.t();
  t.settings.ClientMode = true;
  SetTodayButton(t);
  // Passes 23:00 as well, to show that a new hour alone does not change the caption.
  bt.Tick(60 * 60);  // 23:59:30
  EXPECT_EQ(t.board.face.CmdDo[0].caption, "Vandaag\r10 April");
  // The clock now stands at 00:00:30, and date and caption have to turn together.
  bt.Tick(60);
  EXPECT_EQ(t.clock.ClockDate, "04-11-2013");
  EXPECT_EQ(t.board.face.CmdDo[0].caption, "Vandaag\r11 April");
}

// No call to Today and no load step here: the first tick starts the clock at 23:30:01 and fills
// the button. The 31 minutes after it end at 00:01:01, so this first midnight must be noticed with
// nothing but that tick before it.
TEST(MidnightTest, FirstMidnightAfterALocalStartLateInTheEvening) {
  BoardTerminal bt({2013, 4, 10, 23, 30, 0});
  Terminal& t = bt.t();
  t.board.BoardDate = "04-10-2013";
  bt.Tick();
  EXPECT_EQ(t.board.face.CmdDo[0].caption, "Vandaag\r10 April");
  bt.Tick(60 * 31);
  EXPECT_EQ(t.board.face.CmdDo[0].caption, "Vandaag\r11 April");
}

TEST(NightlyBackupTest, StartsAtOneInLocalModeOnly) {
  for (bool client : {false, true}) {
    BoardTerminal bt({2013, 4, 10, 0, 59, 30});
    bt.Today(0, false);
    Terminal& t = bt.t();
    t.settings.ClientMode = client;
    t.settings.BackupDirectory = bt.dir.path();
    // From 00:59:30 to 01:00:20, just past the hour at which the job starts.
    bt.Tick(50);
    // A client starts no backup of its own, so no backup timer may exist there.
    EXPECT_EQ(bt.ui.timers.count(TimerId::Backup), client ? 0u : 1u);
  }
}

// The terminal started at any second of the minute before 01:00, through the
// load step and the first tick that starts its clock.
TEST(NightlyBackupTest, StartsWhateverSecondTheTerminalWasStartedAt) {
  for (int second = 0; second < 60; ++second) {
    BoardTerminal bt({2013, 4, 10, 0, 59, second});
    Terminal& t = bt.t();
    t.settings.TouchDisabled = true;
    t.settings.BackupDirectory = bt.dir.path();
    t.board.BoardDate = "04-10-2013";
    BoardLoadStep(t);
    // Enough for each start second: second 0 ends at 01:00:15 and second 59 at 01:01:14.
    bt.Tick(75);
    EXPECT_EQ(bt.ui.timers.count(TimerId::Backup), 1u) << "started at 00:59:" << second;
    EXPECT_EQ(t.admin.BackupState, 1) << "started at 00:59:" << second;
  }
}

TEST(BoardRefreshTest, PushedDayIsDrawnByTheNextTick) {
  BoardTerminal bt;
  bt.Today(16, false);
  bt.Name(9, "Gepusht");
  Terminal& t = bt.t();
  // The board starts at slot 16 with full-hour rows, so slot 18 is its second row. With four
  // courts in a row, court 1 of that row is Court(1 * 4 + 1), number 5. Its first player stands at
  // Players[1 * 4].
  t.Day[18].Status[1] = 4;
  t.Day[18].Players[4] = 9;
  // Marks the day as changed from outside. The tick draws it and clears the flag, so the drawing
  // is not repeated each second.
  t.linkState.BoardRefreshPending = true;
  bt.Tick();
  EXPECT_FALSE(t.linkState.BoardRefreshPending);
  EXPECT_EQ(bt.Court(5).caption, "Gepusht");
}

// From minute 10 an unconfirmed booking of the running hour flashes between
// red and the court's own colour, whichever second the flags arrive in.
struct FlashCase {
  const char* name;
  // The second at which the terminal starts, which decides whether the flags arrive in a red or a
  // plain second of the row.
  int startSecond;  // 14:09:ss
  int16 kind;
  // The colour of the booking when it is not red; a flash must come back to exactly this one.
  Colour own;
};

void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class Flashing : public ::testing::TestWithParam<FlashCase> {};

TEST_P(Flashing, UnconfirmedCourtOfThisHourFlashesFromMinuteTen) {
  const FlashCase& c = GetParam();
  BoardTerminal bt({2013, 4, 10, 14, 9, c.startSecond});
  // Slot 26 is 13:00, so the running hour, slot 28, is the second row. Court 2 of that row is
  // Court(1 * 4 + 2), number 6, with its first player at Players[8].
  bt.Today(26, false);
  bt.Name(17, "Janssens");
  Terminal& t = bt.t();
  t.settings.ClientMode = true;
  t.Day[28].Status[2] = c.kind;
  t.Day[28].Players[8] = 17;
  ASSERT_TRUE(SaveDay(t, "04-10-2013"));
  DrawDay(t);
  DrawRows(t);
  // Brings every case to the same moment, whatever second it started at. Minute 10 has not begun,
  // so the court still has its own colour.
  bt.Tick(55 - c.startSecond);  // 14:09:55
  EXPECT_EQ(bt.Court(6).colour, c.own) << c.name;
  // Now 14:10:25.
  bt.Tick(30);  // the presence check at minute 10 has run
  ASSERT_TRUE(t.board.CourtBlinking[2]) << c.name;
  // The phase of the first second is left open. Four seconds in a row must alternate, either red
  // first or red second, and a second that is not red must show the court's own colour.
  std::vector<bool> red;
  for (int i = 0; i < 4; ++i) {
    bt.Tick();
    red.push_back(bt.Court(6).colour == kBlinkRed);
    if (!red.back()) {
      EXPECT_EQ(bt.Court(6).colour, c.own) << c.name;
    }
  }
  EXPECT_NE(red[0], red[1]) << c.name;
  EXPECT_EQ(red[0], red[2]) << c.name;
  EXPECT_NE(red[2], red[3]) << c.name;
  // Court 2 of the row above, 13:00, is free and must not flash along with the booking below it.
  EXPECT_EQ(bt.Court(2).colour, kFreeCourtColour) << c.name;
}

// Started at :40 the flags arrive in a second the row is not red, at :45 in
// a red one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Flashing,
    ::testing::Values(FlashCase{"an ordinary booking", 40, 4, {0, 255, 0}},
                      FlashCase{"an ordinary booking whose flags arrive in a red second", 45, 4, {0, 255, 0}},
                      FlashCase{"a kind the colour table does not know", 40, 8, kUnknownKindColour},
                      FlashCase{"a kind the colour table does not know, flags in a red second", 45, 8,
                                kUnknownKindColour}));

}  // namespace
}  // namespace quorim
