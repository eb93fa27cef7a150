/*
 * Pins down the terminal's own calendar, which works on date texts, mostly month first as in
 * "04-10-2013", and takes every fourth year as a leap year, 2100 included. DayOfYear turns a text
 * into day, year and week; DateFromDayOfYear goes the other way, and the two must agree on the
 * length of a year. Malformed texts must give a harmless value instead of a crash. The later tests
 * cover weekdays, Dutch names, tick counts and the board slots that depend on season and weekday.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace quorim {
namespace {

// A month-first date with the day of the year, year and week it must give.
struct DayCase {
  const char* date;
  int day, year, week;
};

// Week 1 starts on 1 January whatever its weekday, and each Monday starts a new week. With the
// offset of New Year counted from Monday, 31 December 2012 gives (366 - 1 + 6) / 7 + 1 = 54, and
// 10 April 2013 gives (100 - 1 + 1) / 7 + 1 = 15.
TEST(DayOfYear, DaysAndWeeks) {
  const DayCase cases[] = {
      {"12-31-2012", 366, 2012, 54},  // Monday after a Sunday 1 January
      {"01-01-2013", 1, 2013, 1},
      {"04-10-2013", 100, 2013, 15},
      {"01-01-2012", 1, 2012, 1},     // a Sunday: offset 6
      {"01-02-2012", 2, 2012, 2},     // the Monday after starts week 2
      {"01-06-2013", 6, 2013, 1},     // Sunday closes week 1
      {"01-07-2013", 7, 2013, 2},
      {"02-29-2100", 60, 2100, 10},   // 2100 is a leap year here; 1 January a Friday
      {"12-31-2100", 366, 2100, 53},
  };
  for (const auto& c : cases) {
    DayOfYearResult r = DayOfYear(c.date);
    EXPECT_EQ(r.day, c.day) << c.date;
    EXPECT_EQ(r.year, c.year) << c.date;
    EXPECT_EQ(r.week, c.week) << c.date;
  }
}

TEST(DayOfYear, MalformedTextsNeverCrash) {
  // Fields without digits count 0; a month past 12 sums the whole year.
  EXPECT_EQ(DayOfYear("").day, 0);
  EXPECT_EQ(DayOfYear("          ").day, 0);
  EXPECT_EQ(DayOfYear(std::string(10, '\0')).day, 0);
  EXPECT_EQ(DayOfYear("1").day, 0);
  EXPECT_EQ(DayOfYear("13-05-2013").day, 365 + 5);
  EXPECT_EQ(DayOfYear("99-99-2013").day, 365 + 99);
  // Month 00 adds no days, so the 5 stands alone.
  EXPECT_EQ(DayOfYear("00-05-2013").day, 5);
  EXPECT_EQ(DayOfYear("1x-05-2013").day, 5);  // leading digit 1: January
  // The year is taken as written; no century is added.
  EXPECT_EQ(DayOfYear("04-10-13").year, 13);
  EXPECT_GE(DayOfYear("xx-xx-xxxx").week, 1);
}

// The same week rule with the day given as a number. 2018 began on a Monday, offset 0, so day 8 is
// the first of week 2. 2017 began on a Sunday, so day 2 already is.
TEST(WeekOfYear, FollowsTheWeekdayOfNewYear) {
  EXPECT_EQ(WeekOfYear(1, 2013), 1);   // Tuesday
  EXPECT_EQ(WeekOfYear(6, 2013), 1);   // Sunday 6 January
  EXPECT_EQ(WeekOfYear(7, 2013), 2);
  EXPECT_EQ(WeekOfYear(1, 2018), 1);   // Monday
  EXPECT_EQ(WeekOfYear(8, 2018), 2);
  EXPECT_EQ(WeekOfYear(365, 2017), 53);  // 2017 began on a Sunday: 31 Dec is a Sunday
  EXPECT_EQ(WeekOfYear(2, 2017), 2);
}

TEST(DateFromDayOfYear, MonthsAndYearEnds) {
  // 31 days of January and 29 of February make 60; in a common year day 60 falls one further, on 1
  // March.
  EXPECT_EQ(DateFromDayOfYear(60, 2012), "02-29-2012");
  EXPECT_EQ(DateFromDayOfYear(60, 2013), "03-01-2013");
  EXPECT_EQ(DateFromDayOfYear(1, 2013), "01-01-2013");
  EXPECT_EQ(DateFromDayOfYear(31, 2013), "01-31-2013");
  EXPECT_EQ(DateFromDayOfYear(32, 2013), "02-01-2013");
  EXPECT_EQ(DateFromDayOfYear(366, 2012), "12-31-2012");
  EXPECT_EQ(DateFromDayOfYear(366, 2100), "12-31-2100");
  // Out of range days roll into the neighbouring years.
  EXPECT_EQ(DateFromDayOfYear(366, 2013), "01-01-2014");
  EXPECT_EQ(DateFromDayOfYear(0, 2013), "12-31-2012");
  // Day 0 is day 366 of 2012, so day -365 lies 365 earlier, on day 1 of that year.
  EXPECT_EQ(DateFromDayOfYear(-365, 2013), "01-01-2012");
}

// Catches a month table or leap rule that differs between the two directions, on every day of both
// kinds of year.
TEST(DateFromDayOfYear, RoundTripsEveryDayOfALeapAndACommonYear) {
  for (int year : {2012, 2013}) {
    for (int d = 1; d <= DaysInYear(year); ++d) {
      std::string date = DateFromDayOfYear(d, year);
      EXPECT_EQ(DayOfYear(date).day, d) << date;
    }
  }
}

// Day 100000 counted from 2000: 68 spans of four years take 68 * 1461 = 99348 days and lead to
// 2272. Of the 652 left, that leap year takes 366, which leaves day 286 of 2273.
TEST(NormalizeDayOfYear, MovesIntoRange) {
  struct Case { int day, year, wantDay, wantYear; };
  const Case cases[] = {
      {367, 2012, 1, 2013}, {366, 2013, 1, 2014}, {0, 2013, 366, 2012},
      {-1, 2013, 365, 2012}, {365 + 366 + 1, 2011, 1, 2013}, {100000, 2000, 286, 2273},
  };
  for (const auto& c : cases) {
    // The function changes both arguments in place, so it gets copies and the row stays whole for
    // the messages.
    int d = c.day, y = c.year;
    NormalizeDayOfYear(d, y);
    EXPECT_EQ(d, c.wantDay) << c.day << " " << c.year;
    EXPECT_EQ(y, c.wantYear) << c.day << " " << c.year;
  }
}

// The years 2000 and 2100 are treated alike; in the real calendar 2100 has 365 days.
TEST(LeapYears, EveryFourthYear) {
  EXPECT_TRUE(IsLeapYear(2012));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2100));
  EXPECT_FALSE(IsLeapYear(2013));
  EXPECT_EQ(DaysInYear(2100), 366);
  EXPECT_EQ(DaysInYear(2101), 365);
}

// Writes a date in the form the calendar reads. The 16 characters hold "MM-DD-YYYY" and its end
// for the four-digit years used here.
std::string MonthFirst(std::chrono::year_month_day d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()), static_cast<int>(d.year()));
  return buf;
}

// Counts from the first date to the second, so an earlier second date gives a negative number. 10
// April is day 100, hence 100 - 1 = 99.
TEST(DaysBetween, AdjacentAndEqualYears) {
  EXPECT_EQ(DaysBetween("12-31-2012", "01-01-2013"), 1);
  EXPECT_EQ(DaysBetween("01-01-2013", "12-31-2012"), -1);
  EXPECT_EQ(DaysBetween("04-10-2013", "04-10-2013"), 0);
  EXPECT_EQ(DaysBetween("01-01-2013", "04-10-2013"), 99);
  EXPECT_EQ(DaysBetween("04-10-2013", "01-01-2013"), -99);
}

TEST(DaysBetween, CountsTheYearsBetweenExactly) {
  using namespace std::chrono;
  // Within 1901..2099 the terminal's leap rule is the real one.
  const sys_days anchor = sys_days(2013y / April / 10);
  // Steps of 37 days reach different days, months and weekdays over two centuries with about two
  // thousand dates.
  for (sys_days d = sys_days(1901y / January / 1); d <= sys_days(2099y / December / 31);
       d += days(37)) {
    std::string text = MonthFirst(year_month_day(d));
    int want = static_cast<int>((anchor - d).count());
    // ASSERT stops at the first wrong date, as a broken rule would otherwise report a great many.
    // The next line checks that swapping the dates just turns the sign.
    ASSERT_EQ(DaysBetween(text, "04-10-2013"), want) << text;
    ASSERT_EQ(DaysBetween("04-10-2013", text), -want) << text;
  }
  // Three years of 365 days and 2012 with 366 make 1461.
  EXPECT_EQ(DaysBetween("01-01-2010", "01-01-2014"), 1461);
  // 2100 counts as a leap year, so that span holds one day more than the real one.
  EXPECT_EQ(DaysBetween("01-01-2100", "01-01-2101"), 366);
}

// Weekdays run from 1 for Sunday to 7 for Saturday. The two functions differ in the order of day
// and month they read.
TEST(Weekdays, BothFormsAgree) {
  EXPECT_EQ(WeekdayOfDayFirst("10-04-2013"), 4);  // Wednesday
  EXPECT_EQ(WeekdayOfMonthFirst("04-10-2013"), 4);
  EXPECT_EQ(WeekdayOfMonthFirst("12-31-2012"), 2);  // Monday
  EXPECT_EQ(WeekdayOfMonthFirst("01-01-2012"), 1);  // Sunday
  EXPECT_EQ(WeekdayOfMonthFirst("04-13-2013"), 7);  // Saturday
  // Even a text that is no date must give 1 to 7, the numbers for which DayName has a name.
  for (const char* bad : {"", "          ", "99-99-9999", "00-00-0000"}) {
    int w = WeekdayOfDayFirst(bad);
    EXPECT_GE(w, 1) << bad;
    EXPECT_LE(w, 7) << bad;
  }
}

TEST(SwapDayMonth, SwapsAndToleratesShortTexts) {
  EXPECT_EQ(SwapDayMonth("04-10-2013"), "10-04-2013");
  EXPECT_EQ(SwapDayMonth("10-04-2013"), "04-10-2013");
  EXPECT_EQ(SwapDayMonth("          "), "  -  -    ");
  EXPECT_EQ(SwapDayMonth(""), "--");
  // The missing part before the first dash stays empty, and the two characters turn up both in the
  // middle and in the place of the year.
  EXPECT_EQ(SwapDayMonth("04"), "-04-04");
}

// Reads the date day first, unlike DayOfYear, and keeps the leading zero of the day.
TEST(LongDateText, DutchNames) {
  EXPECT_EQ(LongDateText("10-04-2013"), "Woensdag 10 April 2013");
  EXPECT_EQ(LongDateText("05-03-2004"), "Vrijdag 05 Maart 2004");
  EXPECT_EQ(LongDateText("31-12-2012"), "Maandag 31 December 2012");
  // Month 13 has no name and gives eight question marks. The weekday in front is left unchecked.
  EXPECT_NE(LongDateText("01-13-2013").find(" 01 ???????? 2013"), std::string::npos);
  EXPECT_NO_THROW(LongDateText(""));
  EXPECT_NO_THROW(LongDateText(std::string(10, '\0')));
}

TEST(DayName, SevenNamesAndNothingElse) {
  EXPECT_EQ(DayName(1), "Zondag");
  EXPECT_EQ(DayName(7), "Zaterdag");
  EXPECT_EQ(DayName(0), "");
  EXPECT_EQ(DayName(8), "");
}

TEST(TrimRight, OnlyBlanks) {
  EXPECT_EQ(TrimRight("Jan Peeters     "), "Jan Peeters");
  EXPECT_EQ(TrimRight(std::string(16, ' ')), "");
  // The length is given so that the NUL is part of the text; it is no blank and must stay.
  EXPECT_EQ(TrimRight(std::string("ab\0", 3)), std::string("ab\0", 3));
  EXPECT_EQ(TrimRight("  lead"), "  lead");
}

// When the second tick is not above the first, 65535 is added: 5 - 65530 + 65535 = 10. Equal ticks
// therefore give 65535, so a caller cannot count on 0 for "no time passed".
TEST(TickDifference, Wraps) {
  EXPECT_EQ(TickDifference(65530, 5), 10);
  EXPECT_EQ(TickDifference(7, 7), 65535);
  EXPECT_EQ(TickDifference(100, 220), 120);
  EXPECT_EQ(TickDifference(0, 65535), 65535);
}

// slot goes in, want is what it must have become, and result is the value returned.
struct AlignCase {
  const char* date;
  int16 slot;
  int16 want;
  int result;
};

// In season, Friday and Saturday take the even slot, on the hour, and the other days shown take
// the odd one, half past. So 37 becomes 36 on a Saturday and 0 becomes 1 on a Sunday. The result
// is 1 for Saturday, 2 for Friday and 0 otherwise, also when the slot needed no change.
TEST(AlignBoardSlot, SeasonAndWeekday) {
  // Season from day 1 to day 200 of 2013: 10 April (day 100) is in it.
  const AlignCase cases[] = {
      {"04-10-2013", 36, 37, 0},  // Wednesday: half past
      {"04-10-2013", 37, 37, 0},
      {"04-13-2013", 37, 36, 1},  // Saturday: on the hour
      {"04-12-2013", 1, 0, 2},    // Friday
      {"04-12-2013", 0, 0, 2},
      {"04-14-2013", 0, 1, 0},    // Sunday
      {"04-11-2013", 47, 47, 0},  // Thursday, odd stays
  };
  for (const auto& c : cases) {
    // The slot is changed by reference, so the constant row needs a copy.
    int16 slot = c.slot;
    EXPECT_EQ(AlignBoardSlot(slot, c.date, 1, 200), c.result) << c.date << " " << c.slot;
    EXPECT_EQ(slot, c.want) << c.date << " " << c.slot;
  }
}

// 10 April is day 100. The calls share one slot, which must still be 36 after the first three; the
// last, with a season from 100 up to but not including 101, moves it to 37.
TEST(AlignBoardSlot, OutOfSeasonNothingChanges) {
  int16 slot = 36;
  EXPECT_EQ(AlignBoardSlot(slot, "04-10-2013", 0, 0), 0);  // local mode
  EXPECT_EQ(slot, 36);
  EXPECT_EQ(AlignBoardSlot(slot, "04-10-2013", 101, 200), 0);  // before the first day
  EXPECT_EQ(AlignBoardSlot(slot, "04-10-2013", 1, 100), 0);    // end day is outside
  EXPECT_EQ(slot, 36);
  EXPECT_EQ(AlignBoardSlot(slot, "04-10-2013", 100, 101), 0);  // first day is inside
  EXPECT_EQ(slot, 37);
}

}  // namespace
}  // namespace quorim
