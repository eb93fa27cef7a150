// The cancel and fixed-hour searches read each week file at most once, find
// what a day by day look would find (also on the Sunday that ends a week, in
// the split weeks around New Year and past the end of short files), and
// leave the day board alone.
#include <gtest/gtest.h>

#include <string>

#include "core/calendar.h"
#include "core/day_board.h"
#include "reservation/court_bench.h"
#include "reservation/fixed_hour_search.h"
#include "support/bytes.h"
#include "support/counting_files.h"

namespace quorim::testing {
namespace {

// The other lessons placed in the search tests belong to member 9, so a search that ignores the
// owner would stop at the wrong booking.
constexpr int kCoachNumber = 5;

// A court bench whose file access goes through a counter, with the clock and the board set to the
// same day. The dates given to it are month-first.
struct SearchBench : CourtBench {
  CountingFiles files;
  SearchBench(const std::string& today, const std::string& time) {
    Services s;
    s.files = &files;
    // Installed before the clock and board are set, so that the searches run later go through the
    // counter.
    UseServices(s);
    SetNow(today, time);
    t().board.BoardDate = today;
    t().board.BoardSlot = 20;
  }
  // Each week file; the save journal is looked at beside reads and is no week.
  void ExpectEachFileReadAtMostOnce(const char* what) {
    for (const auto& [name, count] : files.reads) {
      // Matches names that begin with "week", such as week1315.dat, so other files may be read
      // more often.
      if (name.rfind("week", 0) == 0) {
        // A file that was not read also passes, so a test needs its own check that something was
        // read.
        EXPECT_LE(count, 1) << what << ": " << name;
      }
    }
  }
};

struct LessonCase {
  const char* name;
  std::string today, time;
  std::string lessonDate;  // empty: none
  int lessonSlot;
  // 6 is a lesson and 7 an event, and the search must find either. The same number plus 128 is
  // confirmed and must be passed over.
  int16 lessonStatus;
  // The last day the search may look at. It goes into the member record, hence the day-first form
  // beside the month-first dates above.
  std::string validUntil;  // day-first
  bool found;
};

class LessonSearch : public ::testing::TestWithParam<LessonCase> {};

TEST_P(LessonSearch, FindsTheFirstOpenLessonReadingEachFileOnce) {
  const LessonCase& c = GetParam();
  SearchBench b(c.today, c.time);
  b.Login(kCoachNumber, kCoach);
  SetField(b.Member(kCoachNumber).ValidUntil, c.validUntil);
  // Other members' lessons on the way, and a confirmed one of the coach.
  b.Put(c.today, 47, 0, 6, 9);
  // Lies three days ahead at slot 10, before many of the lessons sought, so accepting confirmed
  // ones would give the wrong date. From 28 December 2012, day 363 of a leap year, it lands on day
  // 366, ten slots before the lesson of the New Year's Eve case.
  b.Put(DateFromDayOfYear(DayOfYear(c.today).day + 3, DayOfYear(c.today).year), 10, 1, 6 + 128, kCoachNumber);
  if (!c.lessonDate.empty()) b.Put(c.lessonDate, c.lessonSlot, 3, c.lessonStatus, kCoachNumber);
  // Marks the loaded day so that the last check can tell whether the search replaced it. The
  // counts are cleared next, since placing the bookings may have read files too.
  b.MarkBoardDay();
  b.files.Reset();
  const FoundBooking found = FindOwnLessonOrEvent(b.t());
  EXPECT_EQ(found.found, c.found) << c.name;
  if (c.found) {
    // The date and slot are compared only after a hit, because a failed search promises nothing
    // about them.
    EXPECT_EQ(found.date, c.lessonDate) << c.name;
    EXPECT_EQ(found.slot, c.lessonSlot) << c.name;
  }
  b.ExpectEachFileReadAtMostOnce(c.name);
  // Keeps the check above from passing just because the search read nothing.
  EXPECT_GT(b.files.AllReads(), 0) << c.name;
  EXPECT_TRUE(b.DayBoardHoldsBoardDay()) << c.name;
}

void PrintTo(const LessonCase& c, std::ostream* os) { *os << c.name; }

// At 14:10 the current slot is 28, so today's lesson at slot 40 is found and the one at 20 is
// past. A ValidUntil of 19 April hides the lesson on the 20th, while one in 2020 lets the search
// run on to 2019.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonSearch,
    ::testing::Values(
        LessonCase{"LaterTheSameDay", "04-10-2013", "14:10:00", "04-10-2013", 40, 6, "31-12-2013", true},
        LessonCase{"AnEventOnTheSundayThatEndsTheWeek", "04-10-2013", "14:10:00", "04-14-2013", 3, 7,
                   "31-12-2013", true},
        LessonCase{"WeeksAheadOnASunday", "04-10-2013", "14:10:00", "05-26-2013", 0, 6, "31-12-2013", true},
        LessonCase{"StartingOnASunday", "04-14-2013", "08:00:00", "04-16-2013", 30, 6, "31-12-2013", true},
        LessonCase{"OnNewYearsEveInTheOldYearsLastFile", "12-28-2012", "09:00:00", "12-31-2012", 20, 6,
                   "31-12-2013", true},
        LessonCase{"OnNewYearsDayInTheNewYearsFirstFile", "12-28-2012", "09:00:00", "01-01-2013", 20, 6,
                   "31-12-2013", true},
        LessonCase{"ThroughTheNewYearToTheSecondWeek", "12-28-2012", "09:00:00", "01-07-2013", 20, 6,
                   "31-12-2013", true},
        LessonCase{"EarlierTodayIsNotLookedAt", "04-10-2013", "14:10:00", "04-10-2013", 20, 6, "11-04-2013",
                   false},
        LessonCase{"PastValidUntilIsNotLookedAt", "04-10-2013", "14:10:00", "04-20-2013", 20, 6, "19-04-2013",
                   false},
        LessonCase{"NothingForMonths", "04-10-2013", "14:10:00", "", 0, 6, "31-12-2013", false},
        LessonCase{"SixYearsAheadWithinValidUntil", "04-10-2013", "14:10:00", "04-12-2019", 20, 6,
                   "31-12-2020", true}));

TEST(LessonSearchFiles, RecordsPastTheEndOfAShortFileReadFree) {
  SearchBench b("04-10-2013", "08:00:00");
  b.Login(kCoachNumber, kCoach);
  SetField(b.Member(kCoachNumber).ValidUntil, "31-12-2013");
  // week1315.dat ends halfway through Thursday's slot 11.
  std::string bytes((4 * 48 + 11) * kWeekSlotRecordSize + 100, '\0');
  // Thursday is day 4 of the file, so the cut record is number 4 * 48 + 11 = 203, and 100 bytes of
  // it remain.
  const std::size_t cut = (4 * 48 + 11) * kWeekSlotRecordSize;
  PutInt16(bytes, cut + 34, 6);  // court 0 status, in the cut record
  PutInt16(bytes, cut, kCoachNumber);
  const std::size_t whole = (4 * 48 + 10) * kWeekSlotRecordSize;
  // Within a record the players start at byte 0 and the court statuses at 34, two bytes each.
  // Court 1 therefore has its status at 36 and its first player, place 4, at byte 8.
  PutInt16(bytes, whole + 34 + 2, 7);  // court 1 of slot 10, a whole record
  PutInt16(bytes, whole + 8, kCoachNumber);
  // Written as raw bytes because the length of the file is part of the test.
  WriteFileBytes(b.dir.File("week1315.dat"), bytes);
  const FoundBooking found = FindOwnLessonOrEvent(b.t());
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.date, "04-11-2013");
  // Slot 10 is earlier in the day than the clock's 08:00, but it lies on the next day and so is
  // not past.
  EXPECT_EQ(found.slot, 10);
  b.ExpectEachFileReadAtMostOnce("short file");
}

struct FixedCase {
  const char* name;
  bool cancel;  // FindOwnFixedHour, else FindFreeFixedHourWeek
  // Counted from the current week, so 3 fills weeks 0 to 2 and the first free one is 3 ahead.
  int weeksBooked;
  bool confirmed;
  bool found;
  int weeksAhead;  // of the date found
};

class FixedHourSearch : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedHourSearch, LooksAtOneDayOfEachWeekFileOnce) {
  const FixedCase& c = GetParam();
  SearchBench b("04-10-2013", "10:00:00");
  MemberRecord& m = b.Login(8);
  // Today is itself a Wednesday and 10:00 is slot 20, so slot 38 is still to come and this week
  // takes part in the search.
  m.FixedDay = 4;  // Wednesday, 19:00
  m.FixedSlot = 38;
  SetField(m.ValidUntil, "31-12-2013");
  const DayOfYearResult today = DayOfYear("04-10-2013");
  // Places one booking every seven days from 10 April, day 100. With w = 37 that is day 359, 25
  // December, the last Wednesday within ValidUntil, so 39 weeks leave no free one. A confirmed
  // fixed hour is 5 + 128 = 133.
  for (int w = 0; w < c.weeksBooked; ++w)
    b.Put(DateFromDayOfYear(today.day + 7 * w, today.year), 38, 2, static_cast<int16>(c.confirmed ? 133 : 5),
          8);
  b.MarkBoardDay();
  b.files.Reset();
  // The two searches want opposite things: cancelling looks for a week the member holds
  // unconfirmed, booking for the first week not yet held.
  const FoundBooking found = c.cancel ? FindOwnFixedHour(b.t()) : FindFreeFixedHourWeek(b.t());
  EXPECT_EQ(found.found, c.found) << c.name;
  if (c.found) {
    EXPECT_EQ(found.date, DateFromDayOfYear(today.day + 7 * c.weeksAhead, today.year)) << c.name;
  }
  b.ExpectEachFileReadAtMostOnce(c.name);
  EXPECT_TRUE(b.DayBoardHoldsBoardDay()) << c.name;
}

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedHourSearch,
    ::testing::Values(FixedCase{"BookFindsTheFirstWeekNotHeld", false, 3, false, true, 3},
                      FixedCase{"BookWithEveryWeekHeldFindsNone", false, 39, false, false, 0},
                      FixedCase{"CancelFindsThisWeek", true, 1, false, true, 0},
                      FixedCase{"CancelSkipsConfirmedWeeks", true, 2, true, false, 0},
                      FixedCase{"CancelWithNothingHeldFindsNone", true, 0, false, false, 0}));

// The searches end at ValidUntil, however far it lies.
TEST(FixedHourSearchFiles, FindsTheFixedHourSixYearsAheadWithinValidUntil) {
  SearchBench b("04-10-2013", "10:00:00");
  MemberRecord& m = b.Login(8);
  m.FixedDay = 4;  // Wednesday, 19:00
  m.FixedSlot = 38;
  SetField(m.ValidUntil, "31-12-2020");
  // The single booking, 2191 days ahead, so a search with a fixed number of weeks that stops short
  // of it would report nothing.
  b.Put("04-10-2019", 38, 2, 5, 8);  // a Wednesday
  b.MarkBoardDay();
  const FoundBooking found = FindOwnFixedHour(b.t());
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.date, "04-10-2019");
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
}

}  // namespace
}  // namespace quorim::testing
