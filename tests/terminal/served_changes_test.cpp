// Bookings other terminals ask for, served in-process: the rules of the
// board (one ordinary booking per member), and each booking one commit of
// its day and its member, whose day is told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "reservation/booking_fixture.h"
#include "support/counting_files.h"

namespace quorim {
namespace {

using testing::BookingTerminal;

constexpr const char* kWednesday = "04-10-2013";

ReservationRequest Booking(int16 member, int16 slot, int16 court) {
  return ReservationRequest{"10-04-2013", member, slot, 0, court};
}

struct ServedBench {
  ServedBench() : b(&files) {
    b.Member(7);
    EXPECT_TRUE(SaveMember(t(), 7));
    std::string problem;
    PrepareJournal(b.dir.path(), problem, t().files());  // as the start does
    t().dayChanges.Listen([this](const std::string& day) { heard.push_back(day); });
    files.Reset();
  }
  Terminal& t() { return b.t(); }
  DayBoard StoredDay() {
    DayBoard day;
    std::string error;
    EXPECT_TRUE(ReadDayFromDirectory(b.dir.path(), kWednesday, day, error)) << error;
    return day;
  }
  testing::CountingFiles files;
  BookingTerminal b;
  std::vector<std::string> heard;
};

// 10:00 at 09:05: near, so the play is recorded on the way.
TEST(ServedBooking, IsOneCommitOfTheDayAndTheMemberAndItsDayIsToldOnce) {
  ServedBench s;
  EXPECT_EQ(s.t().ServeReservation(Booking(7, 20, 1)), std::vector<std::string>{kWednesday});
  EXPECT_EQ(s.files.dataSyncs, 1);
  EXPECT_EQ(s.heard, std::vector<std::string>{kWednesday});
  EXPECT_EQ(s.StoredDay()[20].Players[4], 7);
  MemberTable members;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(s.b.dir.File("leden.dat"), members, error)) << error;
  EXPECT_EQ(members[7].ReservationSlot, 20);
  EXPECT_EQ(members[7].PlaySlot, 20);
}

TEST(ServedBooking, ASecondOrdinaryBookingOfTheSameMemberIsRefused) {
  ServedBench s;
  ASSERT_FALSE(s.t().ServeReservation(Booking(7, 30, 1)).empty());
  s.files.Reset();
  EXPECT_TRUE(s.t().ServeReservation(Booking(7, 36, 2)).empty());
  EXPECT_EQ(s.files.writeSteps, 0);
  const DayBoard day = s.StoredDay();
  EXPECT_EQ(day[36].Status[2], 0);
  EXPECT_EQ(day[30].Players[4], 7) << "the first booking stands";
  EXPECT_EQ(s.t().Members[7].ReservationSlot, 30);
  EXPECT_EQ(s.t().Members[7].ReservationCourt, 2);
}

}  // namespace
}  // namespace quorim
