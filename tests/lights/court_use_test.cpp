// Which courts are in use at a moment: every kind of booking, from five
// minutes before its hour to the grace after it, across midnight both ways.
#include "lights/court_use.h"

#include <gtest/gtest.h>

#include "lights/local_moment.h"
#include "support/row_names.h"

namespace quorim {
namespace {

// The values double as indexes into the three days handed to CourtsInUse, so their order must stay
// yesterday, today, tomorrow.
enum Day { kYesterday, kToday, kTomorrow };

// Courts count from 0 and slots are half hours from midnight, so slot 39 is 19:30. A booking takes
// its own slot and the next one.
struct Booking {
  Day day;
  int slot, court;
  int16 status;
};

struct Row {
  const char* name;
  std::vector<Booking> bookings;
  const char* time;  // of today
  int grace;
  std::array<bool, 4> inUse;
  // Found by googletest through the argument's type, so a failing row is reported by its name.
  friend void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
};

// Element 0 is court 1.
constexpr std::array<bool, 4> kNone{false, false, false, false};
constexpr std::array<bool, 4> kCourt1{true, false, false, false};
constexpr std::array<bool, 4> kCourt3{false, false, true, false};

class CourtUse : public ::testing::TestWithParam<Row> {};

TEST_P(CourtUse, FromTheLeadBeforeTheHourUntilTheGraceAfterIt) {
  const Row& row = GetParam();
  // The braces clear all three boards, so a row holds just the bookings it lists.
  std::array<DayBoard, 3> days{};
  for (const Booking& b : row.bookings)
    days[b.day][b.slot].Status[static_cast<std::size_t>(b.court)] = b.status;
  const int second = SecondOfDay(row.time);
  // A row with a time that gives a negative second stops here, before it can pass or fail for the
  // wrong reason.
  ASSERT_GE(second, 0);
  EXPECT_EQ(CourtsInUse({&days[0], &days[1], &days[2]}, second, row.grace), row.inUse);
}

// A booking of court 1 at 19:00 (slot 38) today, of each kind.
Row Kind(const char* name, int16 status) { return {name, {{kToday, 38, 0, status}}, "19:30", 5, kCourt1}; }

// The time is the middle of the booking, so only the status decides. The confirmation flag of 128
// is looked past: 4 + 128 = 132 still counts as kind 4, while 128 alone leaves kind 0, a free
// court.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CourtUse,
    ::testing::Values(Kind("youth or day member", 1), Kind("turn card", 2), Kind("a kind from the server", 3),
                      Kind("ordinary", 4), Kind("fixed hour", 5), Kind("lesson", 6), Kind("event", 7),
                      Kind("a kind the terminal does not know", 9),
                      Kind("a play started on a free court, confirmed", 4 + 128),
                      Kind("a confirmed turn card", 2 + 128),
                      Row{"a free court", {{kToday, 38, 0, 0}}, "19:30", 5, kNone},
                      Row{"only the confirmation flag", {{kToday, 38, 0, 128}}, "19:30", 5, kNone},
                      Row{"two courts at once",
                          {{kToday, 38, 0, 4}, {kToday, 38, 2, 6}},
                          "19:30",
                          5,
                          {true, false, true, false}}),
    testing::NameOfRow());

// Court 3 booked at 19:00 (slot 38) today, grace 5 unless the row says.
Row Edge(const char* name, const char* time, std::array<bool, 4> inUse, int grace = 5) {
  // Slot 38 starts at 38 * 30 = 1140 minutes, which is 19:00. With grace 5 the court is in use
  // from 18:55 up to, but not including, 20:05.
  return {name, {{kToday, 38, 2, 4}}, time, grace, inUse};
}

// The lead counts from its first second and the grace ends before its last minute mark: 20:04:59
// is in use and 20:05 is not. In the back to back row the grace is 0, so at 20:02 the first
// booking is over and the light rests on the one in slot 40 alone.
INSTANTIATE_TEST_SUITE_P(
    Edges, CourtUse,
    ::testing::Values(
        Edge("six minutes before", "18:54", kNone), Edge("five minutes before", "18:55", kCourt3),
        Edge("at the start", "19:00", kCourt3), Edge("in the second half hour", "19:45", kCourt3),
        Edge("at the end, in the grace", "20:00", kCourt3),
        Edge("the last minute of the grace", "20:04:59", kCourt3), Edge("the grace over", "20:05", kNone),
        Edge("no grace: off at the end", "20:00", kNone, 0), Edge("a long grace", "20:29", kCourt3, 30),
        Edge("a long grace over", "20:30", kNone, 30),
        Row{"a booking on the half hour runs into the next hour", {{kToday, 39, 0, 4}}, "20:20", 5, kCourt1},
        Row{"back to back bookings leave no gap",
            {{kToday, 38, 0, 4}, {kToday, 40, 0, 4}},
            "20:02",
            0,
            kCourt1},
        Row{"a booking of another court does not light this one", {{kToday, 20, 0, 4}}, "19:30", 5, kNone}),
    testing::NameOfRow());

// Counted from today's midnight, yesterday's slot 47 starts at minute -30, ends at 30 and goes
// dark at 35. Slot 46 ends at 0, so with the grace it is off from 00:05. Tomorrow's slot 0 starts
// at 1440 and lights up at 1435, which is 23:55.
INSTANTIATE_TEST_SUITE_P(
    Midnight, CourtUse,
    ::testing::Values(
        Row{"yesterday at 23:30 runs past midnight", {{kYesterday, 47, 0, 4}}, "00:20", 5, kCourt1},
        Row{"and its grace too", {{kYesterday, 47, 0, 4}}, "00:34", 5, kCourt1},
        Row{"until the grace is over", {{kYesterday, 47, 0, 4}}, "00:35", 5, kNone},
        Row{"yesterday at 23:00 is over at midnight", {{kYesterday, 46, 0, 4}}, "00:05", 5, kNone},
        Row{"tomorrow at 00:00 lights up at 23:55", {{kTomorrow, 0, 0, 5}}, "23:55", 5, kCourt1},
        Row{"but not at 23:54", {{kTomorrow, 0, 0, 5}}, "23:54", 5, kNone},
        Row{"today's slot 0 is not yesterday's", {{kToday, 0, 0, 4}}, "23:55", 5, kNone},
        Row{"tomorrow evening is not tonight", {{kTomorrow, 38, 0, 4}}, "19:30", 5, kNone}),
    testing::NameOfRow());

TEST(CourtUse, ADayNotGivenHoldsNoBooking) {
  DayBoard today{};
  today[0].Status[0] = 4;
  // The moment is in seconds: 10 * 60 is 00:10, inside today's slot 0 booking. A null day is
  // skipped and the others still count.
  EXPECT_EQ(CourtsInUse({nullptr, &today, nullptr}, 10 * 60, 5), kCourt1);
  EXPECT_EQ(CourtsInUse({nullptr, nullptr, nullptr}, 10 * 60, 5), kNone);
}

}  // namespace
}  // namespace quorim
