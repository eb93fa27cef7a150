/*
 * Checks the computer's clock, which counts seconds on the real calendar, and the terminal's
 * software clock, which keeps date and time as texts and moves on one minute per AdvanceClock. The
 * first AdvanceClock starts the software clock without adding a minute: it takes the computer's
 * time, or in ClientMode asks the server through the link. Later calls count on from the stored
 * texts. The two calendars differ in 2100, which has a 29 February in the terminal only.
 */
#include <gtest/gtest.h>

#include "core/computer_clock.h"
#include "core/software_clock.h"
#include "support/test_terminal.h"

namespace quorim {
namespace {

using testing::TestTerminal;

TEST(ComputerClock, SecondsRoundTrip) {
  DateTimeParts p{2013, 4, 10, 9, 5, 37};
  EXPECT_EQ(SecondsSinceEpoch(DateTimeParts{1970, 1, 1, 0, 0, 0}), 0);
  // 1 March 2000 is 11017 days after 1970 began, times 86400 seconds; it comes right only when 29
  // February 2000 is counted.
  EXPECT_EQ(SecondsSinceEpoch(DateTimeParts{2000, 3, 1, 0, 0, 0}), 951868800);
  DateTimeParts back = FromSecondsSinceEpoch(SecondsSinceEpoch(p));
  EXPECT_EQ(back.year, 2013);
  EXPECT_EQ(back.month, 4);
  EXPECT_EQ(back.day, 10);
  EXPECT_EQ(back.hour, 9);
  EXPECT_EQ(back.minute, 5);
  EXPECT_EQ(back.second, 37);
  // One second before the epoch must borrow from the day and year, giving 59 seconds in 1969 and
  // no negative parts.
  DateTimeParts before = FromSecondsSinceEpoch(-1);
  EXPECT_EQ(before.year, 1969);
  EXPECT_EQ(before.second, 59);
}

// Thirty seconds after 23:59:30 on 28 February comes 1 March. Going back one second shows that
// negative steps cross the same border.
TEST(ComputerClock, ManualClockAddsAcrossTheRealLeapRule) {
  ManualClock clock({2100, 2, 28, 23, 59, 30});
  clock.AddSeconds(30);
  DateTimeParts n = clock.Now();
  // The computer's calendar is the real one: 2100 has no 29 February.
  EXPECT_EQ(n.month, 3);
  EXPECT_EQ(n.day, 1);
  EXPECT_EQ(n.hour, 0);
  clock.AddSeconds(-1);
  EXPECT_EQ(clock.Now().day, 28);
}

TEST(ComputerClock, SystemClockStartsAtTheGivenMoment) {
  SystemClock clock({2013, 4, 10, 9, 5, 0});
  DateTimeParts n = clock.Now();
  long long drift = SecondsSinceEpoch(n) - SecondsSinceEpoch({2013, 4, 10, 9, 5, 0});
  // Real time runs on between making the clock and reading it, so up to 5 seconds are allowed, but
  // no step back.
  EXPECT_GE(drift, 0);
  EXPECT_LE(drift, 5);
}

TEST(ComputerClock, ParseDateTimeIsStrict) {
  DateTimeParts p;
  ASSERT_TRUE(ParseDateTime("2013-04-10 09:05:37", p));
  EXPECT_EQ(p.year, 2013);
  EXPECT_EQ(p.day, 10);
  EXPECT_EQ(p.second, 37);
  EXPECT_TRUE(ParseDateTime("2012-02-29 23:59:59", p));
  // Refused are missing parts, a single-digit hour, values out of range, days the real calendar
  // lacks, a T between date and time, a trailing blank, year 0 and a letter among the digits.
  for (const char* bad : {"", "2013-04-10", "2013-04-10 9:05:37", "2013-13-10 09:05:37",
                          "2013-02-29 09:05:37", "2100-02-29 00:00:00", "2013-04-00 09:05:37",
                          "2013-04-10 24:00:00", "2013-04-10 09:60:00", "2013-04-10T09:05:37",
                          "2013-04-10 09:05:37 ", "0000-01-01 00:00:00", "2013-04-1a 09:05:37"}) {
    // On failure the caller's value must be left as it was, so it starts with numbers that no bad
    // text contains as its year.
    DateTimeParts untouched{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(ParseDateTime(bad, untouched)) << bad;
    EXPECT_EQ(untouched.year, 1) << bad;
  }
}

// Before the start the hour reads 0. The start keeps the seconds, 09:05:37; the next advance goes
// to the following full minute, 09:06:00.
TEST(SoftwareClock, LocalStartTakesTheComputerClock) {
  TestTerminal tt({2013, 4, 10, 9, 5, 37});
  EXPECT_EQ(ClockHour(tt.t()), 0);
  AdvanceClock(tt.t());
  EXPECT_TRUE(tt.t().clock.ClockStarted);
  EXPECT_EQ(GetClockDate(tt.t()), "04-10-2013");
  EXPECT_EQ(GetClockTime(tt.t()), "09:05:37");
  EXPECT_EQ(ClockDateDayFirst(tt.t()), "10-04-2013");
  EXPECT_EQ(ClockHourMinute(tt.t()), "09:05");
  AdvanceClock(tt.t());
  EXPECT_EQ(GetClockTime(tt.t()), "09:06:00");
  EXPECT_EQ(ClockHour(tt.t()), 9);
  EXPECT_EQ(ClockMinute(tt.t()), 6);
}

// Date and time before one AdvanceClock, and what they must be after it.
struct Advance {
  const char* date;
  const char* time;
  const char* wantDate;
  const char* wantTime;
};

// Covers the turn of hour, day, month and year, with a 29 February in 2012 and 2100. Seconds drop
// to 00 whatever they were.
TEST(SoftwareClock, AdvancesMinuteByMinuteAcrossDaysAndYears) {
  const Advance cases[] = {
      {"12-30-2013", "23:59:00", "12-31-2013", "00:00:00"},
      {"12-31-2013", "23:59:00", "01-01-2014", "00:00:00"},
      {"12-30-2012", "23:59:00", "12-31-2012", "00:00:00"},
      {"02-28-2012", "23:59:00", "02-29-2012", "00:00:00"},
      {"02-28-2013", "23:59:00", "03-01-2013", "00:00:00"},
      {"02-28-2100", "23:59:00", "02-29-2100", "00:00:00"},
      {"12-31-2012", "23:59:00", "01-01-2013", "00:00:00"},
      {"04-10-2013", "09:59:59", "04-10-2013", "10:00:00"},
      {"04-10-2013", "09:05:37", "04-10-2013", "09:06:00"},
      {"04-10-2013", "99:99:99", "04-11-2013", "00:00:00"},  // malformed: day turns
  };
  for (const auto& c : cases) {
    TestTerminal tt;
    // Without this the first AdvanceClock would start the clock and replace the texts of the row.
    tt.t().clock.ClockStarted = true;
    tt.t().clock.ClockDate = c.date;
    tt.t().clock.ClockTime = c.time;
    AdvanceClock(tt.t());
    EXPECT_EQ(tt.t().clock.ClockDate, c.wantDate) << c.date << " " << c.time;
    EXPECT_EQ(tt.t().clock.ClockTime, c.wantTime) << c.date << " " << c.time;
  }
}

// Answers within the call by writing straight into the terminal's clock, and counts how often it
// was asked.
class DateTimeLink : public LinkClient {
 public:
  int requests = 0;
  void RequestDateTime(LinkTerminal& t) override {
    ++requests;
    t.clock.ClockDate = "04-10-2013";
    t.clock.ClockTime = "18:30:00";
  }
};

TEST(SoftwareClock, ClientStartAsksTheServerOnce) {
  DateTimeLink link;
  // Set far from the server's answer, so a clock started from the wrong source would show.
  ManualClock computer({2000, 1, 1, 0, 0, 0});
  Services services;
  // Services gets addresses, so link and computer are declared before the terminal and outlive it.
  services.link = &link;
  services.computerClock = &computer;
  Terminal t(services);
  t.settings.ClientMode = true;
  AdvanceClock(t);
  EXPECT_EQ(link.requests, 1);
  EXPECT_TRUE(t.clock.ClockStarted);
  EXPECT_EQ(t.clock.ClockTime, "18:30:00");
  AdvanceClock(t);
  // The second advance adds a minute to the server's time without asking again.
  EXPECT_EQ(link.requests, 1);
  EXPECT_EQ(t.clock.ClockTime, "18:31:00");
  EXPECT_EQ(t.clock.ClockDate, "04-10-2013");
}

// Without an answer the clock still counts as started and the date stays empty. ClockDateDayFirst
// then gives an empty text, not the "--" that SwapDayMonth makes of one. The empty time counts as
// midnight, so the next advance gives 00:01:00.
TEST(SoftwareClock, NoAnswerStillCountsAsStarted) {
  Terminal t;
  t.settings.ClientMode = true;
  AdvanceClock(t);  // the default link never answers
  EXPECT_TRUE(t.clock.ClockStarted);
  EXPECT_EQ(t.clock.ClockDate, "");
  EXPECT_EQ(ClockDateDayFirst(t), "");
  AdvanceClock(t);
  EXPECT_EQ(t.clock.ClockTime, "00:01:00");
}

}  // namespace
}  // namespace quorim
