// The demo's bookings: each kind once, beside the hour the demo is written,
// within the day, and recorded in the members as the terminal records them.
#include "tools/demo_bookings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/calendar.h"

namespace quorim {
namespace {

TEST(DemoBookings, EachKindOnceBesideTheHourOnTheFirstBoard) {
  struct Case {
    const char* name;
    DateTimeParts now;
    const char* turnCardDay;  // month-first
    int turnCardSlot;
  };
  const Case cases[] = {
      {"AfternoonKeepsEverythingToday", {2026, 12, 23, 14, 20, 0}, "12-23-2026", 34},
      {"JustAfterMidnight", {2026, 12, 23, 0, 5, 0}, "12-23-2026", 6},
      {"LateEveningPutsTheTurnCardTomorrow", {2026, 12, 31, 23, 40, 0}, "01-01-2027", 44},
  };
  for (const Case& c : cases) {
    const std::vector<DemoBooking> bookings = DemoBookings(c.now);
    std::set<int> kinds;
    // The board starts one hour before now with six half-hour rows.
    int first = 2 * c.now.hour - 2;
    first = first < 0 ? 0 : first > 42 ? 42 : first;
    for (const DemoBooking& b : bookings) {
      kinds.insert(BookingKind(static_cast<int16>(b.status)));
      EXPECT_GE(b.slot, 0) << c.name;
      EXPECT_LE(b.slot, 47) << c.name;
      if (b.holder == 7) {
        EXPECT_EQ(b.monthFirst, c.turnCardDay) << c.name;
        EXPECT_EQ(b.slot, c.turnCardSlot) << c.name;
        continue;
      }
      EXPECT_EQ(b.monthFirst, bookings[0].monthFirst) << c.name;
      EXPECT_GE(b.slot, first) << c.name << " member " << b.holder;
      EXPECT_LE(b.slot, first + 5) << c.name << " member " << b.holder;
    }
    EXPECT_EQ(kinds, (std::set<int>{2, 4, 5, 6, 7})) << c.name;
    EXPECT_EQ(bookings.size(), 6u) << c.name;
    // Two bookings never share a court and a slot.
    std::set<std::tuple<std::string, int, int>> places;
    for (const DemoBooking& b : bookings) places.insert({b.monthFirst, b.slot, b.court});
    EXPECT_EQ(places.size(), bookings.size()) << c.name;
  }
}

TEST(DemoBookings, TheMembersAndTheWeekFileHoldThemAsTheTerminalWould) {
  const std::vector<DemoBooking> bookings = DemoBookings({2013, 4, 10, 14, 20, 0});  // a Wednesday
  auto members = std::make_unique<MemberTable>();
  for (int n = 1; n <= 9; ++n) WipeMember((*members)[n]);
  std::map<std::string, std::string> weekFiles;
  ApplyDemoBookings(bookings, *members, weekFiles);

  ASSERT_EQ(weekFiles.size(), 1u);
  const std::string& file = weekFiles.at("week1315.dat");
  ASSERT_EQ(file.size(), 336u * 316);
  // Slot 28 (14:00) of Wednesday: record 3 x 48 + 28 + 1.
  const WeekSlotRecord now =
      UnpackWeekSlotRecord(reinterpret_cast<const unsigned char*>(file.data()) + (3 * 48 + 28) * 316);
  EXPECT_EQ(now.Status[0], 4 + kConfirmedFlag);
  EXPECT_EQ(now.Players[0], 9);
  EXPECT_EQ(now.Players[1], 1);
  EXPECT_EQ(now.Status[1], 6);
  EXPECT_EQ(now.Players[4], 3);
  EXPECT_EQ(now.Texts, WeekSlotRecord::Free().Texts);

  const MemberRecord& holder = (*members)[9];
  EXPECT_EQ(holder.HasReservation, 1);
  EXPECT_EQ(holder.ReservationDate, "10-04-2013");
  EXPECT_EQ(holder.ReservationSlot, 28);
  EXPECT_EQ(holder.ReservationCourt, 1);
  for (int present : {9, 1}) {
    EXPECT_EQ((*members)[present].PlayDate, "10-04-2013") << present;
    EXPECT_EQ((*members)[present].PlaySlot, 28) << present;
    EXPECT_GT((*members)[present].PlayState, 0) << present;
  }
  EXPECT_EQ((*members)[4].HasReservation, 1);  // the booking to join
  EXPECT_EQ((*members)[4].PlayState, 0);
  EXPECT_EQ((*members)[7].ReservationSlot, 34);  // the turn card's
  EXPECT_EQ((*members)[3].HasReservation, 0);    // a lesson is no member's booking
  EXPECT_EQ((*members)[8].FixedDay, 4);          // Wednesday
  EXPECT_EQ((*members)[8].FixedSlot, 30);
}

}  // namespace
}  // namespace quorim
