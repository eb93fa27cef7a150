/*
 * Drives ClickCourt for a logged-in member and checks the messages, the slot record, the member
 * record and, in places, the week file. Play and Cancel set up member 7 and the clock; their Tap
 * first makes the given slot the board's top row, so the button number equals the court number.
 * Slots count half hours from midnight (28 is 14:00), and court c owns four entries from Players[4
 * * c], holder first. Status 4 is an ordinary booking, 5 a fixed hour and 6 a lesson; adding 128
 * marks it confirmed.
 */
#include "board/court_taps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"
#include "reservation/booking_fixture.h"
#include "reservation/session_state.h"

namespace quorim {
namespace {

using testing::BookingTerminal;
using testing::ReadFileBytes;

// Board dates and the clock put the month first, while member records and the link message put the
// day first, so this same Wednesday is "10-04-2013" there. Both forms read as valid dates, so a
// mix-up shows only as a wrong result.
const std::string kToday = "04-10-2013";  // Wednesday
const std::string kTomorrow = "04-11-2013";
// Messages are compared as whole strings, so the double space and the \r between the two lines are
// part of the expected text.
const char* const kTwoHours = "U kunt maximaal 2 uur  voordien\rselecteren om te spelen.";
const char* const kFiveHours = "U kunt maximaal 5 uur  voordien\rselecteren om te spelen.";

// Member 7 in play mode; the board's first half-hour row is the slot tapped.
struct Play : BookingTerminal {
  explicit Play(const char* time = "14:10", int16 kind = kMember) {
    Member(7, kind);
    Member(8);
    Member(9);
    LoggedIn(7, kClickPlay);
    // Coach cases differ from member cases in both the member kind and this session type; together
    // they lead to status 6 and the five-hour window.
    if (kind == kCoach) t().session.ReservationType = kReserveLesson;
    At(kToday, time);
  }
  void Tap(const std::string& boardDate, int slot, int court) {
    Board(boardDate, slot, true);
    ClickCourt(t(), court);
  }
  WeekSlotRecord& Slot(int s) { return t().Day[s]; }
};

TEST(CourtTapTest, EveryTapTakesTheFocusAndRestartsTheIdlePeriods) {
  // Focus and both marks must change in all three modes, but only the reserve pass may take court
  // 0 at 10:00 (slot 20).
  for (int16 mode : {kClickNone, kClickLogin, kClickReserve}) {
    BookingTerminal b;
    b.Member(7);
    b.LoggedIn(7, mode);
    b.Board(kToday, 20, false);
    b.t().board.TickCount = 1234;
    ClickCourt(b.t(), 0);
    EXPECT_EQ(b.ui.todayFocusCount, 1);
    EXPECT_EQ(b.t().board.ReturnMark, 1234);
    EXPECT_EQ(b.t().board.LogoutMark, 1234);
    EXPECT_EQ(b.t().Day[20].Status[0] != 0, mode == kClickReserve);
  }
}

// The window runs on across midnight. Two hours after 14:10 is 16:10, so 16:00 (slot 32) passes
// and 16:30 (slot 33) does not; after 22:15 it is 00:15, so tomorrow's slot 0 passes and slot 1
// does not. For a coach, 22:15 plus five hours is 03:15, which admits slot 6 (03:00) and refuses
// slot 7 (03:30).
TEST(PlayTapTest, Windows) {
  struct Case {
    const char* name;
    const char* time;
    int16 kind;
    std::string board;
    int slot;
    const char* refusal;  // nullptr: within the window
  } cases[] = {
      {"TwoHoursAhead", "14:10", kMember, kToday, 32, nullptr},
      {"PastTwoHours", "14:10", kMember, kToday, 33, kTwoHours},
      {"HalfHourBack", "14:10", kMember, kToday, 27, nullptr},
      {"HourBack", "14:10", kMember, kToday, 26, kTwoHours},
      {"TomorrowMidnight", "22:15", kMember, kTomorrow, 0, nullptr},
      {"TomorrowHalfPast", "22:15", kMember, kTomorrow, 1, kTwoHours},
      {"CoachTomorrow", "22:15", kCoach, kTomorrow, 6, nullptr},
      {"CoachTomorrowLate", "22:15", kCoach, kTomorrow, 7, kFiveHours},
      {"CoachFiveHours", "14:10", kCoach, kToday, 38, nullptr},
      {"CoachPastFive", "14:10", kCoach, kToday, 39, kFiveHours},
      {"DayAfterTomorrow", "23:50", kMember, "04-12-2013", 0, kTwoHours},
      {"Yesterday", "00:10", kMember, "04-09-2013", 47, kTwoHours},
  };
  // Yesterday's slot 47 is refused although it began 40 minutes ago, the same distance that
  // HalfHourBack accepts: a board date before today is turned down whatever the hour.
  for (const Case& c : cases) {
    Play b(c.time, c.kind);
    b.Tap(c.board, c.slot, 2);
    SCOPED_TRACE(c.name);
    if (c.refusal) {
      EXPECT_EQ(b.ui.messages, std::vector<std::string>{c.refusal});
      EXPECT_EQ(b.Slot(c.slot).Status[2], 0);
    } else {
      // A free court: booked under the rules, confirmed when it starts within two
      // hours (the coach cases lie five hours ahead).
      EXPECT_TRUE(b.ui.messages.empty());
      EXPECT_EQ(b.Slot(c.slot).Status[2], c.kind == kCoach ? 6 : 4 + 128);
    }
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  }
}

TEST(PlayTapTest, HolderConfirmsAndConfirmsAgain) {
  Play b;
  b.Slot(28).Status[0] = 4;
  b.Slot(28).Players[0] = 7;
  // The file holds status 4 before the tap, so the 132 read back below must have been written by
  // it.
  ASSERT_TRUE(SaveDay(b.t(), kToday));
  b.Tap(kToday, 28, 0);
  EXPECT_EQ(b.Slot(28).Status[0], 4 + 128);
  EXPECT_EQ(b.t().Members[7].PlayState, 2);
  EXPECT_EQ(b.t().Members[7].PlaySlot, 28);
  // Saved: Wednesday slot 28 is record 3 * 48 + 28 + 1, status of court 0 at 34.
  const std::string week = ReadFileBytes(b.dir.File("week1315.dat"));
  // The size is asserted first so that the index below stays inside the string: (144 + 28) * 316 +
  // 34 = 54386.
  ASSERT_GE(week.size(), (3u * 48 + 29) * 316);
  EXPECT_EQ(static_cast<unsigned char>(week[(3 * 48 + 28) * 316 + 34]), 132);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);

  // Confirming again leaves 132 as it is; the 128 is neither added twice nor taken off.
  b.Tap(kToday, 28, 0);
  EXPECT_EQ(b.Slot(28).Status[0], 4 + 128);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 2);
  EXPECT_TRUE(b.ui.messages.empty());
}

// Buttons run four to a row, so button 5 is row 1, court 1. An hour row covers two slots, which
// makes row 1 slot 26 + 2 = 28.
TEST(PlayTapTest, HourRowsButtonFiveIsTheSecondRow) {
  Play b;
  b.Slot(28).Status[1] = 4;
  b.Slot(28).Players[4] = 7;
  b.Board(kToday, 26, false);
  ClickCourt(b.t(), 5);
  EXPECT_EQ(b.Slot(28).Status[1], 4 + 128);
}

// Leaving clears position 13 without moving member 9 down from 14. The second tap therefore finds
// 12 held by member 8 and 13 free, and puts member 7 back where he was.
TEST(PlayTapTest, FellowPlayerLeavesAndJoinsAgain) {
  Play b;
  b.Slot(28).Status[3] = 4;
  b.Slot(28).Players[12] = 8;
  b.Slot(28).Players[13] = 7;
  b.Slot(28).Players[14] = 9;
  b.t().Members[7].PlayState = 2;
  SetField(b.t().Members[7].PlayDate, "10-04-2013");
  b.t().Members[7].PlaySlot = 28;
  b.Tap(kToday, 28, 3);
  EXPECT_EQ(b.Slot(28).Players[13], 0);
  EXPECT_EQ(b.t().Members[7].PlayState, 0);  // plays nowhere else
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);

  b.Tap(kToday, 28, 3);
  EXPECT_EQ(b.Slot(28).Players[13], 7);  // first free position
  EXPECT_EQ(b.t().Members[7].PlayState, 2);
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 2);
}

// Member 7 is not among the four players, so there is nothing of his to confirm or leave and no
// position left to join.
TEST(PlayTapTest, FullCourt) {
  Play b;
  b.Slot(28).Status[0] = 4;
  b.Slot(28).Players[0] = 20;
  b.Slot(28).Players[1] = 8;
  b.Slot(28).Players[2] = 9;
  b.Slot(28).Players[3] = 21;
  b.Tap(kToday, 28, 0);
  EXPECT_EQ(b.ui.messages,
            std::vector<std::string>{"U kunt geen veranderingen\raanbrengen op dit terrein."});
  EXPECT_EQ(b.t().Members[7].PlayState, 0);  // no play recorded for a court not joined
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
}

// Court 1 has a holder only, so a join lands in its second position, Players[5]. CoachIsNotLimited
// repeats the PlaysAlready setup with a coach, for whom the one-court rule does not hold.
TEST(PlayTapTest, JoinLimits) {
  struct Case {
    const char* name;
    int16 kind;
    const char* time;
    int slot;
    bool playingAlready;
    const char* message;
  } cases[] = {
      {"DayMemberAfter1730", kDayMember, "17:50", 36, false, "U kunt maar tot\r17:30 spelen."},
      {"PlaysAlready", kMember, "14:10", 28, true, "U kunt maar op\r1 terrein spelen."},
      {"CoachIsNotLimited", kCoach, "14:10", 28, true, nullptr},
  };
  for (const Case& c : cases) {
    Play b(c.time, c.kind);
    b.Slot(c.slot).Status[1] = 4;
    b.Slot(c.slot).Players[4] = 20;
    if (c.playingAlready) {
      MemberRecord& m = b.t().Members[7];
      m.PlayState = 2;
      SetField(m.PlayDate, "10-04-2013");
      m.PlaySlot = static_cast<int16>(c.slot);
    }
    b.Tap(kToday, c.slot, 1);
    SCOPED_TRACE(c.name);
    if (c.message) {
      EXPECT_EQ(b.ui.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(b.Slot(c.slot).Players[5], 0);
    } else {
      EXPECT_TRUE(b.ui.messages.empty());
      EXPECT_EQ(b.Slot(c.slot).Players[5], 7);
    }
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  }
}

// Same refusal as DayMemberAfter1730, but the scripted answer makes the message return
// unconfirmed. The tap must then stop, where a confirmed message leads on to the menu.
TEST(PlayTapTest, LimitMessageClosedByTheIdleLogoutEndsTheTap) {
  Play b("17:50", kDayMember);
  b.Slot(36).Status[1] = 4;
  b.Slot(36).Players[4] = 20;
  b.ui.infoAnswers = {false};
  b.Tap(kToday, 36, 1);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
}

// A reservation for tomorrow blocks booking today, and the 17:30 limit holds for booking as it
// does for joining. The last booking is confirmed at once because 14:30 is only 20 minutes ahead.
TEST(PlayTapTest, FreeCourt) {
  {
    Play b;
    MemberRecord& m = b.t().Members[7];
    m.HasReservation = 1;
    SetField(m.ReservationDate, "11-04-2013");
    b.Tap(kToday, 28, 0);
    EXPECT_EQ(b.ui.messages,
              std::vector<std::string>{"U dient eerst uw bestaande\rreservatie te annuleren."});
    EXPECT_EQ(b.Slot(28).Status[0], 0);
  }
  {
    Play b("17:50", kDayMember);
    b.Tap(kToday, 36, 0);
    EXPECT_EQ(b.ui.messages, std::vector<std::string>{"U kunt maar tot\r17:30 spelen."});
    EXPECT_EQ(b.Slot(36).Status[0], 0);
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  }
  {
    Play b;
    b.Tap(kToday, 29, 0);
    EXPECT_EQ(b.Slot(29).Status[0], 4 + 128);
    EXPECT_EQ(b.Slot(29).Players[0], 7);
    EXPECT_EQ(b.t().Members[7].HasReservation, 1);
  }
}

// Member 7 cancelling on the board: fixed hour on Wednesday 17:00 (slot 34).
struct Cancel : BookingTerminal {
  explicit Cancel(int16 type = kReserveFixedHour) {
    MemberRecord& m = Member(7);
    // Weekdays count from 1 for Sunday here, so Wednesday is 4; the week file counts from 0, so
    // its Wednesday is day 3.
    m.FixedDay = 4;
    m.FixedSlot = 34;
    LoggedIn(7, kClickCancel);
    t().session.ReservationType = type;
    At(kToday, "14:10");
  }
  void Tap(const std::string& boardDate, int slot, int court) {
    Board(boardDate, slot, true);
    ClickCourt(t(), court);
  }
};

// The order of the checks matters: PastDay falls on a Tuesday, so it breaks the weekday rule too,
// yet the past-day message must win. Status 133 is 5 + 128 and 134 is 6 + 128, so a confirmed hour
// is not found for cancelling. With FixedDay 0 the weekday name is left empty.
TEST(CancelTapTest, Refusals) {
  struct Case {
    const char* name;
    int16 type;
    int fixedDay, fixedSlot;
    std::string board;
    int slot;
    int16 status;
    int holder;
    const char* message;
  } cases[] = {
      {"PastDay", kReserveFixedHour, 4, 34, "04-09-2013", 34, 5, 7, "Deze dag is reeds gepasseerd."},
      {"PastHour", kReserveLesson, 4, 34, kToday, 26, 6, 7, "Dit uur is reeds gepasseerd."},
      {"OtherWeekday", kReserveFixedHour, 5, 34, kToday, 34, 5, 7, "Uw vast uur is op de\rDonderdag"},
      {"NoFixedDay", kReserveFixedHour, 0, 34, kToday, 34, 5, 7, "Uw vast uur is op de\r"},
      {"OtherSlot", kReserveFixedHour, 4, 35, kToday, 34, 5, 7, "Uw vast uur is\r17:30"},
      {"Confirmed", kReserveFixedHour, 4, 34, kToday, 34, 133, 7, "Geen vast uur\rgevonden."},
      {"OtherHolder", kReserveFixedHour, 4, 34, kToday, 34, 5, 8, "Geen vast uur\rgevonden."},
      {"NotAFixedHour", kReserveFixedHour, 4, 34, kToday, 34, 4, 7, "Geen vast uur\rgevonden."},
      {"LessonConfirmed", kReserveLesson, 4, 34, kToday, 34, 134, 7, "Geen lesuur\rgevonden."},
      {"LessonOfAnother", kReserveLesson, 4, 34, kToday, 34, 6, 8, "Geen lesuur\rgevonden."},
      {"OrdinaryBooking", kReserveLesson, 4, 34, kToday, 34, 4, 7, "Geen lesuur\rgevonden."},
  };
  for (const Case& c : cases) {
    Cancel b(c.type);
    b.t().Members[7].FixedDay = static_cast<int16>(c.fixedDay);
    b.t().Members[7].FixedSlot = static_cast<int16>(c.fixedSlot);
    b.t().Day[c.slot].Status[2] = c.status;
    b.t().Day[c.slot].Players[8] = static_cast<int16>(c.holder);
    b.Tap(c.board, c.slot, 2);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.ui.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(b.t().Day[c.slot].Status[2], c.status);
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  }
}

// Slot 27 (13:30) can still be released at 14:10, whereas PastHour refuses slot 26 (13:00). Status
// 7 is released under the lesson type, like 6.
TEST(CancelTapTest, ReleasesTheFixedHourLessonOrEvent) {
  struct Case {
    int16 type, status;
    int slot;
  } cases[] = {{kReserveFixedHour, 5, 34}, {kReserveLesson, 6, 27}, {kReserveLesson, 7, 40}};
  for (const Case& c : cases) {
    Cancel b(c.type);
    WeekSlotRecord& r = b.t().Day[c.slot];
    r.Status[2] = c.status;
    r.Players[8] = 7;
    r.Players[9] = 8;
    // Saving first puts the taken court in the file, so the zeros read back below prove that the
    // tap wrote the release.
    ASSERT_TRUE(SaveDay(b.t(), kToday));
    b.Tap(kToday, c.slot, 2);
    EXPECT_TRUE(b.ui.messages.empty()) << c.status;
    EXPECT_EQ(r.Status[2], 0);
    EXPECT_EQ(r.Players[8], 0);
    EXPECT_EQ(r.Players[9], 0);
    const std::string week = ReadFileBytes(b.dir.File("week1315.dat"));
    // For slot 34 the record starts at (144 + 34) * 316 = 56248. Players lead the record at two
    // bytes each, so Players[8] is at 16; court 2's status is two entries past 34.
    const std::size_t record = static_cast<std::size_t>(3 * 48 + c.slot) * 316;
    ASSERT_GE(week.size(), record + 316);
    EXPECT_EQ(week[record + 34 + 4], 0);  // status of court 2
    EXPECT_EQ(week[record + 16], 0);      // holder of court 2
    EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
  }
}

// The release goes out over the link, and the local slot keeps its status 5 instead of being
// cleared by the tap.
TEST(CancelTapTest, ClientModeSendsTheRelease) {
  Cancel b;
  b.t().settings.ClientMode = true;
  b.t().Day[34].Status[2] = 5;
  b.t().Day[34].Players[8] = 7;
  b.Tap(kToday, 34, 2);
  EXPECT_EQ(b.link.calls, std::vector<std::string>{"R 10-04-2013 7 34 11 2"});
  EXPECT_EQ(b.t().Day[34].Status[2], 5);
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
}

// Unlike a refusal, this tap ends silently: no message and no menu.
TEST(CancelTapTest, OtherReservationTypesDoNothing) {
  Cancel b(kReserveOrdinary);
  b.t().Day[34].Status[2] = 5;
  b.t().Day[34].Players[8] = 7;
  b.Tap(kToday, 34, 2);
  EXPECT_TRUE(b.ui.shown.empty());
  EXPECT_EQ(b.t().Day[34].Status[2], 5);
}

}  // namespace
}  // namespace quorim
