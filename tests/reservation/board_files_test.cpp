// What the board reads and writes: a redraw of unchanged days reads no file,
// a booking writes the day and the member once each (the day alone when the
// member record does not change), and the menu visits around it write nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "reservation/action_menu.h"
#include "reservation/board_render.h"
#include "reservation/court_bench.h"
#include "reservation/presence.h"
#include "reservation/reservation_rules.h"
#include "support/counting_files.h"

namespace quorim::testing {
namespace {

const std::string kWednesday = "04-10-2013";

// A court bench whose file calls are counted; board from slot 26 in hour rows.
struct CountedBench : CourtBench {
  CountingFiles files;
  explicit CountedBench(const std::string& time = "14:10:00") {
    Services s;
    s.files = &files;
    UseServices(s);
    t().board.HalfHourRows = false;
    t().board.InSeason = false;
    SetNow(kWednesday, time);
    t().board.BoardDate = kWednesday;
    t().board.BoardSlot = 26;
  }
};

int ButtonOf(int slot, int court) { return (slot - 26) * 2 + court; }

struct RedrawCase {
  const char* name;
  std::string boardDate;
  bool halfHourRows;
};

class RedrawOfUnchangedDays : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(RedrawOfUnchangedDays, ReadsNoFile) {
  const RedrawCase& c = GetParam();
  CountedBench b;
  b.Put(kWednesday, 28, 1, 4, 7);
  b.Put("04-12-2013", 28, 1, 4, 8);
  b.t().board.BoardDate = c.boardDate;
  b.t().board.HalfHourRows = c.halfHourRows;
  RedrawBoard(b.t());
  const BoardFace drawn = b.t().board.face;
  b.files.Reset();
  for (int i = 0; i < 3; ++i) {
    RedrawBoard(b.t());
    DrawRows(b.t());
    PresenceCheck(b.t());
  }
  EXPECT_EQ(b.files.AllReads(), 0) << c.name;
  for (std::size_t i = 0; i < drawn.CmdTerrein.size(); ++i) {
    EXPECT_EQ(b.t().board.face.CmdTerrein[i].caption, drawn.CmdTerrein[i].caption) << c.name << " " << i;
    EXPECT_EQ(b.t().board.face.CmdTerrein[i].colour, drawn.CmdTerrein[i].colour) << c.name << " " << i;
  }
  EXPECT_EQ(b.t().Day[28].Players[4], c.boardDate == kWednesday ? 7 : 8) << c.name;
}

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, RedrawOfUnchangedDays,
                         ::testing::Values(RedrawCase{"TodayInHourRows", kWednesday, false},
                                           RedrawCase{"TodayInHalfHourRows", kWednesday, true},
                                           RedrawCase{"AnotherDayBesideToday", "04-12-2013", false}));

// A booking is one commit of the journal (its one sync) and the changed
// bytes written into the day's file and the member file.
TEST(BoardFiles, ABookingWritesTheDayAndTheMemberOnceEachAndTheMenuNothing) {
  CountedBench b;
  b.Login(12);
  ASSERT_TRUE(SaveMember(b.t(), 12));
  b.t().session.BoardClickMode = kClickReserve;
  b.t().session.ReservationType = kReserveOrdinary;
  b.files.Reset();
  TryReserve(b.t(), ButtonOf(34, 1));  // 17:00, not yet close: not confirmed
  EXPECT_EQ(b.t().Members[12].HasReservation, 1);
  EXPECT_EQ(b.files.dataSyncs, 1);
  EXPECT_GT(b.files.WritesTo("week1315.dat"), 0);
  EXPECT_GT(b.files.WritesTo("leden.dat"), 0);
  // Every menu visit while the booking stands looks at it and writes nothing.
  b.files.Reset();
  BuildMenu(b.t());
  BuildMenu(b.t());
  EXPECT_EQ(b.files.writeSteps, 0);
  MemberTable stored;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(b.dir.File("leden.dat"), stored, error));
  EXPECT_EQ(stored[12], b.t().Members[12]);
}

TEST(BoardFiles, ABookingThatLeavesTheMemberAsItWasWritesTheDayOnly) {
  CountedBench b;
  MemberRecord& m = b.Login(12, kCoach);
  m.PlayDays = 127;
  ASSERT_TRUE(SaveMember(b.t(), 12));
  b.t().session.BoardClickMode = kClickReserve;
  b.t().session.ReservationType = kReserveLesson;
  b.files.Reset();
  TryReserve(b.t(), ButtonOf(34, 2));
  EXPECT_EQ(b.SlotOn(kWednesday, 34).Status[2], 6);
  EXPECT_EQ(b.files.dataSyncs, 1);
  EXPECT_GT(b.files.WritesTo("week1315.dat"), 0);
  EXPECT_EQ(b.files.WritesTo("leden.dat"), 0);
}

TEST(BoardFiles, AMissedBookingIsPunishedWithItsWritesAndThenNeverWrittenAgain) {
  CountedBench b("11:00:00");
  MemberRecord& m = b.Login(12);
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  m.ReservationSlot = 20;
  m.ReservationCourt = 1;
  ASSERT_TRUE(SaveMember(b.t(), 12));
  b.Put(kWednesday, 20, 0, 4, 12);  // booked at 10:00, never confirmed
  b.files.Reset();
  BuildMenu(b.t());
  EXPECT_EQ(b.t().Members[12].HasReservation, 0);
  EXPECT_GT(b.files.writeSteps, 0);
  EXPECT_EQ(b.files.dataSyncs, 1) << "the turn, the ban and the end of the booking: one change";
  b.files.Reset();
  BuildMenu(b.t());
  EXPECT_EQ(b.files.writeSteps, 0);
}

}  // namespace
}  // namespace quorim::testing
