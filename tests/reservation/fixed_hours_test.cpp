// Menu buttons 5 and 7: fixed weekly hours, lessons and events.
#include <gtest/gtest.h>

#include <string>

#include "core/dialogs.h"
#include "reservation/court_bench.h"
#include "reservation/fixed_hours.h"

namespace quorim::testing {
namespace {

// Checks how the two fixed-hour buttons search the week files and where they leave the board, for
// members with a fixed weekly hour, coaches and event members. A test sets the clock through
// CourtBench, logs a member in, writes bookings with Put and then presses the button. Put saves to
// the week file and reloads the board's day, so the handler has to find the bookings by loading
// days itself. The result is read from the board's date and slot, the click mode and reservation
// type, and the messages shown. Clock and board dates are month-first, while ValidUntil is
// day-first.
const std::string kWednesday = "04-10-2013";

// A member logged in at the board with the menu open.
MemberRecord& LoginWithFixedHour(CourtBench& b, int n, int16 fixedDay, int16 fixedSlot,
                                 const std::string& validUntil = "31-12-2013", int16 kind = kMember) {
  // Login sets its own ValidUntil, so the test's date has to be written after it.
  MemberRecord& m = b.Login(n, kind);
  // Weekdays count from Sunday as 1, so 4 is Wednesday; slots are half hours from midnight, so 38
  // is 19:00. The coach and event tests pass 0 for both to mean no fixed hour.
  m.FixedDay = fixedDay;
  m.FixedSlot = fixedSlot;
  SetField(m.ValidUntil, validUntil);
  // The mode before the button is pressed. A search that finds nothing must leave it so, which the
  // tests for empty results check.
  b.t().session.BoardClickMode = kClickLogin;
  return m;
}

// Days 1 to 366 cover a whole year, leap years included, so the date chosen by a test cannot fall
// outside the season.
void InSeason(CourtBench& b) {
  b.t().linkState.SeasonBeginDay = 1;
  b.t().linkState.SeasonEndDay = 366;
}

// ---------------------------------------------------------------- book: where the search starts

struct StartCase {
  const char* name;
  std::string today, time;
  int16 fixedDay;
  std::string want;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class BookStartTest : public ::testing::TestWithParam<StartCase> {};

// The search begins today if the fixed hour is not over yet, otherwise on the next date with that
// weekday. At 19:05 slot 38 is still running and today counts; at 20:00, slot 40, the search moves
// on a week.
TEST_P(BookStartTest, OpensTheBoardOnTheNextFixedDay) {
  const StartCase& c = GetParam();
  CourtBench b(c.today, c.time);
  LoginWithFixedHour(b, 7, c.fixedDay, 38, "31-12-2014");
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, c.want);
  // Slot 38 less two hour rows of two slots each.
  EXPECT_EQ(b.t().board.BoardSlot, 34);
  EXPECT_EQ(b.t().session.ReservationType, kReserveFixedHour);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
  EXPECT_TRUE(b.t().session.MemberOnBoard);
  EXPECT_FALSE(b.t().board.BoardFollowsClock);
}

// The December cases cross or touch the end of a year. In LeapYearEnd, 12-29-2012 is a Saturday
// and the Tuesday wanted is three days on; counting 2012 as 365 days would miss it by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookStartTest,
    ::testing::Values(
        StartCase{"SameDayBeforeTheHour", kWednesday, "18:40:00", 4, kWednesday},
        StartCase{"SameDayDuringTheHour", kWednesday, "19:05:00", 4, kWednesday},
        StartCase{"SameDayHourPassed", kWednesday, "20:00:00", 4, "04-17-2013"},
        StartCase{"FromFriday", "04-12-2013", "10:00:00", 4, "04-17-2013"},
        StartCase{"FromMonday", "04-08-2013", "10:00:00", 4, kWednesday},
        StartCase{"ReachesDecember31", "12-29-2013", "10:00:00", 3, "12-31-2013"},
        StartCase{"PassesIntoNextYear", "12-30-2013", "10:00:00", 4, "01-01-2014"},
        StartCase{"SaturdayToSunday", "12-28-2013", "10:00:00", 1, "12-29-2013"},
        StartCase{"LeapYearEnd", "12-29-2012", "10:00:00", 3, "01-01-2013"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- book: weeks already held

TEST(BookFixedHour, SkipsWeeksTheMemberAlreadyHolds) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38);
  // Status 5 is a fixed hour and 128 is added once it is confirmed. Both forms count as held when
  // the member is the holder; being a fellow player, as on 04-24, does not.
  b.Put(kWednesday, 38, 2, 5, 7);
  b.Put("04-17-2013", 38, 0, 5 | 128, 7);
  b.Put("04-24-2013", 38, 1, 5, 8, {7});  // only a fellow player there
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "04-24-2013");
  EXPECT_TRUE(b.ui.messages.empty());
}

// With this Wednesday held, the next candidate is 04-17. A membership ending that day still allows
// it; one ending the day before leaves nothing, so the message comes and the board stays put.
TEST(BookFixedHour, SearchesUpToAndIncludingValidUntil) {
  for (const auto& [until, found] : {std::pair{"17-04-2013", true}, std::pair{"16-04-2013", false}}) {
    SCOPED_TRACE(until);
    CourtBench b(kWednesday, "10:00:00");
    LoginWithFixedHour(b, 7, 4, 38, until);
    b.Put(kWednesday, 38, 2, 5, 7);
    ClickBookFixedHour(b.t());
    EXPECT_EQ(b.t().board.BoardDate, found ? "04-17-2013" : kWednesday);
    EXPECT_EQ(b.ui.messages.size(), found ? 0u : 1u);
  }
}

TEST(BookFixedHour, EveryWeekHeldGivesTheMessageAndTheMenu) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38, "24-04-2013");
  for (const char* date : {"04-10-2013", "04-17-2013", "04-24-2013"}) b.Put(date, 38, 3, 5, 7);
  // The search loads other days into the shared DayBoard. The mark shows afterwards whether the
  // board's own day was loaded back, without which the board would work on another date's
  // bookings.
  b.MarkBoardDay();
  ClickBookFixedHour(b.t());
  ASSERT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.ui.messages[0], std::string("Al uw vaste uren zijn\rgereserveerd."));
  // The message comes first and the menu follows it, hence index 1 below.
  ASSERT_EQ(b.ui.shown.size(), 2u);
  EXPECT_EQ(b.ui.shown[1], Dialog::Menu);
  EXPECT_EQ(b.t().board.BoardDate, kWednesday);
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
  EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);
  EXPECT_FALSE(b.t().session.MemberOnBoard);
}

TEST(BookFixedHour, MessageClosedByTheIdleLogoutShowsNoMenu) {
  CourtBench b(kWednesday, "10:00:00");
  // The membership ended before today, so no week can be offered and the message is certain to
  // appear.
  LoginWithFixedHour(b, 7, 4, 38, "01-01-2013");
  b.ui.infoAnswers = {false};
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
}

// Weekdays run from 1 to 7 and slots from 0 to 47. Values outside these, or an end date that is no
// date, must give the ordinary message without moving the board, not an index outside the day's
// slots or an endless search.
TEST(BookFixedHour, UnusableMemberDataEndsTheSearchAtOnce) {
  struct Bad {
    const char* name;
    int16 fixedDay, fixedSlot;
    std::string validUntil;
  };
  for (const Bad& c : {Bad{"BlankValidUntil", 4, 38, ""}, Bad{"NulValidUntil", 4, 38, std::string(10, '\0')},
                       Bad{"DamagedValidUntil", 4, 38, "99-99-9999"}, Bad{"WeekdayEight", 8, 38, "31-12-2013"},
                       Bad{"NegativeWeekday", -3, 38, "31-12-2013"}, Bad{"Slot48", 4, 48, "31-12-2013"},
                       Bad{"NegativeSlot", 4, -1, "31-12-2013"}}) {
    SCOPED_TRACE(c.name);
    CourtBench b(kWednesday, "10:00:00");
    LoginWithFixedHour(b, 7, c.fixedDay, c.fixedSlot, c.validUntil);
    ClickBookFixedHour(b.t());
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0], std::string("Al uw vaste uren zijn\rgereserveerd."));
    EXPECT_EQ(b.t().board.BoardDate, kWednesday);
  }
}

TEST(BookFixedHour, BoardMovesByWeeksAsFarAsTheMembershipLasts) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38, "31-12-2013");
  ClickBookFixedHour(b.t());
  const BoardFace& face = b.t().board.face;
  EXPECT_FALSE(face.CmdDo[3].visible);
  EXPECT_EQ(face.CmdDo[1].caption, std::string("Week\rachteruit"));
  EXPECT_EQ(face.CmdDo[2].caption, std::string("Week\rvooruit"));
  EXPECT_EQ(b.t().board.NavigationUnit, kUnitWeek);
  // From 10 April, day 100, to 31 December, day 365, is 265 days. Whole division gives 37 weeks,
  // and one is added for the part week left over, making 38.
  EXPECT_EQ(b.t().board.WeeksAhead, 265 / 7 + 1);
  EXPECT_GT(b.ui.refreshes[Surface::Board], 0);
}

// ---------------------------------------------------------------- book: placement

struct PlaceCase {
  const char* name;
  std::string today;
  int16 fixedDay, fixedSlot;
  bool halfHourRows, season;
  int16 want;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class BookPlacementTest : public ::testing::TestWithParam<PlaceCase> {};

// The board starts two rows above the fixed hour: 4 slots with hour rows, 2 with half-hour rows.
// The result is kept between 0 and the last start that still fills the board, 36 or 42. Slot 40
// thus gives 36 or 38, and slot 47 gives 36 or 42.
TEST_P(BookPlacementTest, FirstRowAboveTheFixedHour) {
  const PlaceCase& c = GetParam();
  // Ten past midnight lies in slot 0, so even the fixed hours at slots 1 and 3 are still ahead and
  // the search stays on today.
  CourtBench b(c.today, "00:10:00");
  b.t().board.HalfHourRows = c.halfHourRows;
  if (c.season) InSeason(b);
  LoginWithFixedHour(b, 7, c.fixedDay, c.fixedSlot);
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, c.today);
  EXPECT_EQ(b.t().board.BoardSlot, c.want);
}

// In season the weekday decides how rows line up. On Wednesday, slot 38 less 4 is 34, which moves
// to 35 so that rows start at half past. On Friday rows start on the hour, and slot 3 gives 2, not
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookPlacementTest,
    ::testing::Values(PlaceCase{"HourRowsSlot3", kWednesday, 4, 3, false, false, 0},
                      PlaceCase{"HourRowsSlot40", kWednesday, 4, 40, false, false, 36},
                      PlaceCase{"HourRowsSlot47", kWednesday, 4, 47, false, false, 36},
                      PlaceCase{"HalfHourRowsSlot40", kWednesday, 4, 40, true, false, 38},
                      PlaceCase{"HalfHourRowsSlot47", kWednesday, 4, 47, true, false, 42},
                      PlaceCase{"HalfHourRowsSlot1", kWednesday, 4, 1, true, false, 0},
                      PlaceCase{"SeasonWednesdayHalfPast", kWednesday, 4, 38, false, true, 35},
                      PlaceCase{"SeasonFridayNotAtMidnight", "04-12-2013", 6, 3, false, true, 2},
                      PlaceCase{"SeasonFridayOnTheHour", "04-12-2013", 6, 41, false, true, 36}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- book: lessons and events

TEST(BookFixedHour, LessonsAndEventsAreBookedWhereTheBoardStands) {
  struct Who {
    const char* name;
    int16 kind;
    bool manager;
    int16 wantType, wantWeeks;
  };
  for (const Who& c : {Who{"Coach", kCoach, false, kReserveLesson, 8},
                       Who{"Event", kEvent, false, kReserveEvent, 8},
                       Who{"CoachActedForByManager", kCoach, true, kReserveLesson, 28}}) {
    SCOPED_TRACE(c.name);
    CourtBench b(kWednesday, "10:00:00");
    b.t().board.BoardDate = "04-15-2013";
    b.t().board.BoardSlot = 24;
    b.t().board.BoardFollowsClock = true;
    b.t().session.ManagerMode = c.manager;
    // The starting value differs from the expected 8 in both directions: 4 has to be raised, while
    // a manager's 28 must not be cut back.
    b.t().board.WeeksAhead = c.manager ? 28 : 4;
    LoginWithFixedHour(b, 5, 0, 0, "31-12-2013", c.kind);
    ClickBookFixedHour(b.t());
    EXPECT_EQ(b.t().session.ReservationType, c.wantType);
    EXPECT_EQ(b.t().board.WeeksAhead, c.wantWeeks);
    EXPECT_EQ(b.t().board.BoardDate, "04-15-2013");
    EXPECT_EQ(b.t().board.BoardSlot, 24);
    EXPECT_TRUE(b.t().board.BoardFollowsClock);
    EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
  }
}

// The fixed-hour search still picks the date, here a week on because 20:00 is past the hour. The
// lesson settings then take over, with 8 weeks ahead in place of the 38 that the membership would
// give.
TEST(BookFixedHour, CoachWithFixedHourBooksALessonOnTheFixedHourDate) {
  CourtBench b(kWednesday, "20:00:00");
  LoginWithFixedHour(b, 5, 4, 38, "31-12-2013", kCoach);
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "04-17-2013");
  EXPECT_EQ(b.t().session.ReservationType, kReserveLesson);
  EXPECT_EQ(b.t().board.WeeksAhead, 8);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickReserve);
}

// 04-10 is the one Wednesday before the membership ends, and it is held. The failed search must
// also stop the lesson part, or the coach would be left in reserve mode after the message.
TEST(BookFixedHour, CoachWhoseFixedHoursAreAllHeldGetsOnlyTheMenuBack) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 5, 4, 38, "12-04-2013", kCoach);
  b.Put(kWednesday, 38, 0, 5, 5);
  ClickBookFixedHour(b.t());
  EXPECT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);
  EXPECT_EQ(b.t().session.ReservationType, kReserveOrdinary);
  EXPECT_FALSE(b.t().session.MemberOnBoard);
}

// ---------------------------------------------------------------- cancel a fixed hour

TEST(CancelFixedHour, FindsTheFirstUnconfirmedFixedHour) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38);
  b.Put(kWednesday, 38, 0, 5 | 128, 7);      // 133: already confirmed
  b.Put("04-17-2013", 38, 1, 5, 9, {7});      // someone else's
  b.Put("04-24-2013", 38, 2, 4, 7);           // an ordinary booking
  b.Put("05-01-2013", 38, 3, 5, 7);
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "05-01-2013");
  EXPECT_EQ(b.t().board.BoardSlot, 34);
  EXPECT_EQ(b.t().session.ReservationType, kReserveFixedHour);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickCancel);
  EXPECT_FALSE(b.t().board.BoardFollowsClock);
  EXPECT_EQ(b.t().board.NavigationUnit, kUnitWeek);
  EXPECT_FALSE(b.t().board.face.CmdDo[3].visible);
  EXPECT_EQ(b.t().board.WeeksAhead, 265 / 7 + 1);
}

// Cancelling goes back 4 slots whatever the row length and stops at 36, where booking goes back 2
// and stops at 42 for half-hour rows. So slot 30 gives 26, and slot 47 gives 36 instead of 43.
TEST(CancelFixedHour, PlacesTheBoardWithoutAlignment) {
  struct Place {
    int16 fixedSlot;
    bool halfHourRows;
    int16 want;
  };
  for (const Place& c : {Place{3, false, 0}, Place{40, false, 36}, Place{47, true, 36}, Place{30, true, 26}}) {
    SCOPED_TRACE(c.fixedSlot);
    CourtBench b(kWednesday, "00:10:00");
    b.t().board.HalfHourRows = c.halfHourRows;
    LoginWithFixedHour(b, 7, 4, c.fixedSlot);
    b.Put(kWednesday, c.fixedSlot, 0, 5, 7);
    ClickCancelFixedHour(b.t());
    EXPECT_EQ(b.t().board.BoardSlot, c.want);
  }
}

TEST(CancelFixedHour, NothingToCancelGivesTheMessageAndTheMenu) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38, "30-04-2013");
  // Confirmed, so the search must pass it and run on to the end of the membership.
  b.Put("04-17-2013", 38, 0, 5 | 128, 7);
  b.MarkBoardDay();
  ClickCancelFixedHour(b.t());
  ASSERT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.ui.messages[0], std::string("Geen vast uur gevonden\rvoor annulatie."));
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
  EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);
}

// The end date cannot be the sole limit of the search, or this call would walk through almost a
// thousand years of weeks.
TEST(CancelFixedHour, FarValidUntilStillEndsTheSearch) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 7, 4, 38, "31-12-2999");
  ClickCancelFixedHour(b.t());
  ASSERT_EQ(b.ui.messages.size(), 1u);
  EXPECT_EQ(b.ui.messages[0], std::string("Geen vast uur gevonden\rvoor annulatie."));
}

// ---------------------------------------------------------------- cancel lessons and events

TEST(CancelLesson, FirstPressFindsTheNextLessonSecondLeavesTheBoard) {
  CourtBench b(kWednesday, "14:10:00");  // slot 28
  LoginWithFixedHour(b, 5, 0, 0, "31-12-2013", kCoach);
  b.Put(kWednesday, 26, 0, 6, 5);        // already past
  b.Put(kWednesday, 30, 1, 6 | 128, 5);  // confirmed
  b.Put(kWednesday, 32, 2, 6, 6);        // another coach's
  b.Put("04-11-2013", 20, 1, 6, 5);
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "04-11-2013");
  EXPECT_EQ(b.t().board.BoardSlot, 18);
  EXPECT_EQ(b.t().session.ReservationType, kReserveLesson);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickCancel);
  EXPECT_EQ(b.t().session.LastCancelSearchMember, 5);
  EXPECT_EQ(b.t().board.WeeksAhead, 8);

  // Put back by hand to a place the search would leave, so that a repeated search would show as a
  // jump to 04-11.
  b.t().board.BoardDate = kWednesday;
  b.t().board.BoardSlot = 20;
  b.t().session.BoardClickMode = kClickLogin;
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, kWednesday);
  EXPECT_EQ(b.t().board.BoardSlot, 20);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickCancel);
  EXPECT_EQ(b.t().session.ReservationType, kReserveLesson);
}

// The slot running now is included: 14:10 lies in slot 28, and the lesson there wins over the
// later one at 40. The board then starts two slots above it, at 26.
TEST(CancelLesson, TheSearchStartsAtTheCurrentSlot) {
  CourtBench b(kWednesday, "14:10:00");
  LoginWithFixedHour(b, 5, 0, 0, "31-12-2013", kCoach);
  b.Put(kWednesday, 28, 3, 6, 5);
  b.Put(kWednesday, 40, 3, 6, 5);
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, kWednesday);
  EXPECT_EQ(b.t().board.BoardSlot, 26);
}

TEST(CancelLesson, AnotherMemberSearchesAgain) {
  CourtBench b(kWednesday, "10:00:00");
  // Left by another member's search. Since 5 is not 6, the search must run for the member now
  // logged in.
  b.t().session.LastCancelSearchMember = 5;
  LoginWithFixedHour(b, 6, 0, 0, "31-12-2013", kEvent);
  b.Put("04-12-2013", 30, 0, 7, 6);
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "04-12-2013");
  EXPECT_EQ(b.t().session.LastCancelSearchMember, 6);
  // Cancelling uses the lesson type for event members too, whereas booking gives them
  // kReserveEvent.
  EXPECT_EQ(b.t().session.ReservationType, kReserveLesson);
}

TEST(CancelLesson, NothingFoundNamesLessonOrEvent) {
  for (const auto& [kind, text] : {std::pair{kCoach, "Geen lesuur gevonden\rvoor annulatie"},
                                   std::pair{kEvent, "Geen terrein gevonden\rvoor annulatie"}}) {
    SCOPED_TRACE(text);
    CourtBench b(kWednesday, "14:10:00");
    LoginWithFixedHour(b, 5, 0, 0, "20-04-2013", kind);
    // One booking lies just outside each end of the search: 10:00 is before the current 14:10, and
    // 04-21 is the day after the membership ends.
    b.Put(kWednesday, 20, 0, kind == kCoach ? 6 : 7, 5);  // before now
    b.Put("04-21-2013", 20, 0, kind == kCoach ? 6 : 7, 5);  // after ValidUntil
    b.MarkBoardDay();
    ClickCancelFixedHour(b.t());
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0], std::string(text));
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
    EXPECT_TRUE(b.DayBoardHoldsBoardDay());
    EXPECT_EQ(b.t().session.BoardClickMode, kClickLogin);
  }
}

// Lessons are searched slot by slot across days, so an end date far ahead or one that cannot be
// read must still lead to the message.
TEST(CancelLesson, FarOrUnreadableValidUntilStillEndsTheSearch) {
  for (const char* until : {"31-12-2999", "", "00-00-0000"}) {
    SCOPED_TRACE(until);
    CourtBench b(kWednesday, "14:10:00");
    LoginWithFixedHour(b, 5, 0, 0, until, kCoach);
    ClickCancelFixedHour(b.t());
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0], std::string("Geen lesuur gevonden\rvoor annulatie"));
  }
}

// The start is two slots above the lesson with either row length, kept between 0 and 36 or 42.
// Slot 3 gives 1 as it stands, but on a Friday in season it moves to 2 so that rows begin on the
// hour.
TEST(CancelLesson, PlacesTheBoardJustAboveTheLesson) {
  struct Place {
    const char* name;
    std::string date;
    int16 slot;
    bool halfHourRows, season;
    int16 want;
  };
  for (const Place& c : {Place{"Slot2", "04-11-2013", 2, false, false, 0},
                         Place{"Slot3", "04-11-2013", 3, false, false, 1},
                         Place{"LateHourRows", "04-11-2013", 46, false, false, 36},
                         Place{"LateHalfHourRows", "04-11-2013", 46, true, false, 42},
                         Place{"FridayInSeason", "04-12-2013", 3, false, true, 2}}) {
    SCOPED_TRACE(c.name);
    CourtBench b(kWednesday, "00:10:00");
    b.t().board.HalfHourRows = c.halfHourRows;
    if (c.season) InSeason(b);
    LoginWithFixedHour(b, 5, 0, 0, "31-12-2013", kCoach);
    b.Put(c.date, c.slot, 2, 6, 5);
    ClickCancelFixedHour(b.t());
    EXPECT_EQ(b.t().board.BoardDate, c.date);
    EXPECT_EQ(b.t().board.BoardSlot, c.want);
  }
}

// The fixed hour on 04-17 comes first in time, yet the lesson on 04-18 decides the final date and
// type, because the lesson search has the last word for a coach.
TEST(CancelLesson, CoachWithFixedHourEndsInLessonCancelling) {
  CourtBench b(kWednesday, "10:00:00");
  LoginWithFixedHour(b, 5, 4, 38, "31-12-2013", kCoach);
  b.Put("04-17-2013", 38, 0, 5, 5);
  b.Put("04-18-2013", 30, 0, 6, 5);
  ClickCancelFixedHour(b.t());
  EXPECT_EQ(b.t().board.BoardDate, "04-18-2013");
  EXPECT_EQ(b.t().session.ReservationType, kReserveLesson);
  EXPECT_EQ(b.t().session.BoardClickMode, kClickCancel);
}

}  // namespace
}  // namespace quorim::testing
