// The two blink rows, driven through CourtBlinking directly.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "board/board_fixture.h"
#include "board/board_screen.h"
#include "support/row_names.h"

namespace quorim {
namespace {

using testing::BoardTerminal;

constexpr Colour kNormal{0, 255, 0};

struct BlinkCase {
  const char* name;
  DateTimeParts now;
  bool halfHourRows;
  bool season;
  int boardSlot;
  std::vector<int> flags;          // CourtBlinking entries set
  std::set<int> redAfterFirstTick;  // buttons painted red
  bool alreadyRed = false;          // both rows in their red second when the flags arrive
  friend void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }
};

class BlinkRows : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkRows, PaintsTheFlaggedCourtsOfTheRightRows) {
  const BlinkCase& c = GetParam();
  BoardTerminal bt(c.now);
  bt.Today(c.boardSlot, c.halfHourRows);
  if (c.season) bt.InSeason();
  Terminal& t = bt.t();
  for (int i = 0; i < 24; ++i) bt.Court(i).colour = kNormal;
  for (int f : c.flags) t.board.CourtBlinking[static_cast<std::size_t>(f)] = true;
  if (c.alreadyRed) {
    // Nothing of these courts was painted red, so nothing may be painted back.
    t.board.BlinkPhase.fill(true);
    FlashUnconfirmedCourts(t);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(bt.Court(i).colour, kNormal) << c.name << " button " << i;
  }

  FlashUnconfirmedCourts(t);
  for (int i = 0; i < 24; ++i) {
    const bool red = c.redAfterFirstTick.count(i) != 0;
    EXPECT_EQ(bt.Court(i).colour, red ? kBlinkRed : kNormal) << c.name << " button " << i;
  }
  FlashUnconfirmedCourts(t);  // the second second restores every court
  for (int i = 0; i < 24; ++i) EXPECT_EQ(bt.Court(i).colour, kNormal) << c.name << " button " << i;
}

// 14:15 out of season with half-hour rows: CurrentSlot 28.
INSTANTIATE_TEST_SUITE_P(
    Rows, BlinkRows,
    ::testing::Values(
        BlinkCase{"first row at 14:15", {2013, 4, 10, 14, 15, 0}, true, false, 26, {0, 2}, {8, 10}},
        BlinkCase{"second row before :30", {2013, 4, 10, 14, 15, 0}, true, false, 26, {5, 7}, {5, 7}},
        BlinkCase{"first row waits until :10", {2013, 4, 10, 14, 5, 0}, true, false, 24, {0, 1}, {}},
        BlinkCase{"second row rests :30-:39", {2013, 4, 10, 14, 35, 0}, true, false, 26, {4, 0}, {8}},
        BlinkCase{"second row from :40", {2013, 4, 10, 14, 45, 0}, true, false, 26, {4, 6}, {12, 14}},
        BlinkCase{"first row past reach", {2013, 4, 10, 14, 15, 0}, true, false, 23, {0}, {}},
        BlinkCase{"second row last row", {2013, 4, 10, 14, 15, 0}, true, false, 22, {7}, {23}},
        BlinkCase{"row above the board", {2013, 4, 10, 14, 15, 0}, true, false, 30, {0, 4}, {}},
        BlinkCase{"hour rows", {2013, 4, 10, 14, 15, 0}, false, false, 24, {3}, {11}},
        // The half hour between two hour rows has no button of its own.
        BlinkCase{"hour rows half hour", {2013, 4, 10, 14, 15, 0}, false, false, 24, {4}, {}},
        BlinkCase{"season half past", {2013, 4, 10, 14, 45, 0}, false, true, 25, {4, 1}, {8}},
        // Out of season the half-past flags never land on the full hour's row.
        BlinkCase{"hour rows :45", {2013, 4, 10, 14, 45, 0}, false, false, 24, {4, 5}, {}},
        BlinkCase{"hour rows :45 full hour", {2013, 4, 10, 14, 45, 0}, false, false, 24, {2}, {10}},
        BlinkCase{"midnight row", {2013, 4, 10, 0, 15, 0}, true, false, 0, {0, 1}, {0, 1}},
        BlinkCase{"first row flags arriving in a red second", {2013, 4, 10, 14, 15, 0}, true, false, 26,
                  {0, 2}, {8, 10}, true},
        BlinkCase{"second row flags arriving in a red second", {2013, 4, 10, 14, 15, 0}, true, false, 26,
                  {5, 7}, {5, 7}, true}),
    testing::NameOfRow());

TEST(BlinkTest, OnlyWhenTheBoardShowsToday) {
  BoardTerminal bt({2013, 4, 10, 14, 15, 0});
  bt.Today(26, true);
  Terminal& t = bt.t();
  t.board.BoardDate = "04-11-2013";
  t.board.CourtBlinking.fill(true);
  FlashUnconfirmedCourts(t);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(bt.Court(i).colour, kFreeCourtColour);
  EXPECT_FALSE(t.board.BlinkPhase[0]);
}

TEST(BlinkTest, TheBoardIsRepaintedOnlyInTheSecondsACourtChangesColour) {
  BoardTerminal bt({2013, 4, 10, 14, 15, 0});
  bt.Today(26, true);
  Terminal& t = bt.t();
  std::map<Surface, int>& refreshes = bt.ui.refreshes;
  refreshes.clear();
  for (int tick = 0; tick < 4; ++tick) FlashUnconfirmedCourts(t);  // nothing flagged
  EXPECT_EQ(refreshes[Surface::Board], 0);
  t.board.CourtBlinking[1] = true;
  for (int tick = 0; tick < 4; ++tick) FlashUnconfirmedCourts(t);  // red, back, red, back
  EXPECT_EQ(refreshes[Surface::Board], 4);
}

TEST(BlinkTest, RedRowsArePaintedBackWhenTheirTimeIsOver) {
  // First row red at 14:59, then at 15:05 the row of 14:00 is painted back.
  BoardTerminal bt({2013, 4, 10, 14, 59, 0});
  bt.Today(26, true);
  Terminal& t = bt.t();
  bt.Court(9).colour = kNormal;
  t.board.CourtBlinking[1] = true;
  FlashUnconfirmedCourts(t);
  ASSERT_EQ(bt.Court(9).colour, kBlinkRed);
  t.clock.ClockTime = "15:05:00";
  FlashUnconfirmedCourts(t);
  EXPECT_EQ(bt.Court(9).colour, kNormal);
  EXPECT_FALSE(t.board.BlinkPhase[0]);
  FlashUnconfirmedCourts(t);  // and stays so until minute 10
  EXPECT_EQ(bt.Court(9).colour, kNormal);

  // Second row red at 14:25 (slot 27), painted back at 14:30 and left alone.
  BoardTerminal second({2013, 4, 10, 14, 25, 0});
  second.Today(26, true);
  Terminal& s = second.t();
  second.Court(6).colour = kNormal;
  s.board.CourtBlinking[6] = true;
  FlashUnconfirmedCourts(s);
  ASSERT_EQ(second.Court(6).colour, kBlinkRed);
  s.clock.ClockTime = "14:30:00";
  FlashUnconfirmedCourts(s);
  EXPECT_EQ(second.Court(6).colour, kNormal);
  FlashUnconfirmedCourts(s);
  EXPECT_EQ(second.Court(6).colour, kNormal);
  EXPECT_FALSE(s.board.BlinkPhase[1]);
}

}  // namespace
}  // namespace quorim
