// Turn charging and penalties as members meet them: a booking at the board,
// later visits of the menu, and a fellow player leaving a court.
#include <gtest/gtest.h>

#include "board/court_taps.h"
#include "reservation/action_menu.h"
#include "reservation/court_bench.h"
#include "reservation/reservation_rules.h"

namespace quorim::testing {
namespace {

// Board and clock dates are month-first; member records hold the same day as "10-04-2013".
const std::string kWednesday = "04-10-2013";

struct FlowCase {
  const char* name;
  bool fellowJoins;
  int16 wantTurns;
  const char* wantValidFrom;
  friend void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }
};

class NearBookingFlow : public ::testing::TestWithParam<FlowCase> {};

// The booking itself records a play in state 2; the menu turns that into one charged turn. Both
// rows therefore cost one turn, and just the ban in ValidFrom depends on a fellow joining.
TEST_P(NearBookingFlow, ChargedAtTheFirstMenuAnHourAfterTheStart) {
  const FlowCase& c = GetParam();
  CourtBench b(kWednesday, "09:00:00");  // slot 18
  b.t().board.InSeason = true;
  b.t().board.BoardSlot = 20;
  MemberRecord& m = b.Login(7);
  m.TurnLimit = 10;
  b.t().session.BoardClickMode = kClickReserve;
  TryReserve(b.t(), 0);  // 10:00, court 1
  ASSERT_EQ(b.SlotOn(kWednesday, 20).Status[0], 2 | 128);
  ASSERT_EQ(m.PlayState, 2);
  if (c.fellowJoins) b.Put(kWednesday, 20, 0, 2 | 128, 7, {8});

  // Slot 21 is one past the start at 20, and a play is over two slots after it, so the menu must
  // change nothing yet.
  b.SetNow(kWednesday, "10:30:00");
  BuildMenu(b.t());
  EXPECT_EQ(m.TurnsUsed, 0);
  EXPECT_EQ(m.HasReservation, 1);

  b.SetNow(kWednesday, "11:00:00");
  BuildMenu(b.t());
  EXPECT_EQ(m.TurnsUsed, c.wantTurns);
  EXPECT_EQ(m.PlayState, 0);
  EXPECT_EQ(m.HasReservation, 0);
  EXPECT_EQ(m.ValidFrom, c.wantValidFrom);
  // The charge has to run before the label text is built, or the menu would still show 0.
  EXPECT_EQ(b.t().session.menu.Lbl12b.text, "1 / 10");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearBookingFlow,
    ::testing::Values(FlowCase{"PlayedWithSomebody", true, 1, "01-01-2013"},
                      // Confirmed at once, but a court needs a second player.
                      FlowCase{"NobodyJoined", false, 1, "17-04-2013"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LeavingFlow, FellowPlayerLeavingKeepsTheNextPlayAfterMidnight) {
  CourtBench b(kWednesday, "22:10:00");  // slot 44
  b.t().board.BoardSlot = 36;
  b.Put(kWednesday, 44, 1, 4 | 128, 20, {8});
  // Slot 1 is 00:30 of the next day; member 8 sits third on court 1, which is Players[2].
  b.Put("04-11-2013", 1, 0, 4, 21, {22, 8});
  MemberRecord& m = b.Login(8);
  SetField(m.PlayDate, "10-04-2013");
  m.PlaySlot = 44;
  m.PlayState = 2;
  b.t().session.BoardClickMode = kClickPlay;

  // A board row is one hour, so row 4 is 36 + 4 * 2 = 44. The cell index is row * 4 + court - 1 =
  // 17.
  ClickCourt(b.t(), 4 * 4 + 1);  // row 4 = slot 44, court 2

  EXPECT_EQ(m.PlayDate, "11-04-2013");
  EXPECT_EQ(m.PlaySlot, 1);
  EXPECT_EQ(m.PlayState, 2);
  EXPECT_EQ(b.t().board.BoardDate, kWednesday);
  const WeekSlotRecord left = b.SlotOn(kWednesday, 44);
  // The seat has to be emptied in the stored day and in the loaded Day table, while holder 20
  // stays.
  EXPECT_EQ(left.Players[5], 0);
  EXPECT_EQ(left.Players[4], 20);
  EXPECT_EQ(b.t().Day[44].Players[5], 0);
  EXPECT_EQ(b.SlotOn("04-11-2013", 1).Players[2], 8);
}

}  // namespace
}  // namespace quorim::testing
