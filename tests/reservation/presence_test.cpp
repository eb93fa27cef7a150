// Play records, presence flags, turn charging and the one-week ban.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/event_log.h"
#include "reservation/court_bench.h"
#include "reservation/presence.h"

namespace quorim::testing {
namespace {

const std::string kToday = "04-10-2013";  // a Wednesday
// Built by count because a plain literal would end at its first NUL. It has the length of a date,
// so it fills the field without being readable as one.
const std::string kNUL(10, '\0');

// ---------------------------------------------------------------- RecordPlay

struct RecordCase {
  const char* name;
  std::string playDate;
  int16 playSlot, playState;
  int slot;
  std::string wantDate;
  int16 wantSlot, wantState;
  friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class RecordPlayTest : public ::testing::TestWithParam<RecordCase> {};

// State 2 is a play that will cost a turn, state 1 a continuation that will not. RecordPlay picks
// between them by comparing the new slot with the one already recorded, so the old record has to
// be in place before the call.
TEST_P(RecordPlayTest, SetsThePlayRecord) {
  const RecordCase& c = GetParam();
  CourtBench b;
  MemberRecord& m = b.Login(7);
  SetField(m.PlayDate, c.playDate);
  m.PlaySlot = c.playSlot;
  m.PlayState = c.playState;
  RecordPlay(b.t(), c.slot);
  EXPECT_EQ(m.PlayDate, c.wantDate);
  EXPECT_EQ(m.PlaySlot, c.wantSlot);
  EXPECT_EQ(m.PlayState, c.wantState);
}

// From slot 20, a start at 24 is 4 slots later and continues the play, while 25 is 5 later and
// counts anew. An equal or earlier slot also gives state 2. Slot 46 yesterday and slot 0 today are
// only 2 slots apart, yet a change of date always starts a new play here. A record for the next
// day can survive the call: booked at slot 0, next-day slot 20 is kept and 19 is overwritten. An
// unreadable date counts as no record.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordPlayTest,
    ::testing::Values(
        RecordCase{"NoRecord", "", 0, 0, 20, "10-04-2013", 20, 2},
        RecordCase{"NulFilledDate", kNUL, 0, 0, 20, "10-04-2013", 20, 2},
        RecordCase{"DamagedDate", "99-99-9999", 5, 1, 20, "10-04-2013", 20, 2},
        RecordCase{"SameDayHourLater", "10-04-2013", 20, 2, 22, "10-04-2013", 22, 1},
        RecordCase{"SameDayTwoHoursLater", "10-04-2013", 20, 2, 24, "10-04-2013", 24, 1},
        RecordCase{"SameDayFurther", "10-04-2013", 20, 2, 25, "10-04-2013", 25, 2},
        RecordCase{"SameSlotAgain", "10-04-2013", 20, 2, 20, "10-04-2013", 20, 2},
        RecordCase{"SameDayEarlier", "10-04-2013", 20, 2, 18, "10-04-2013", 18, 2},
        RecordCase{"DayBefore", "09-04-2013", 46, 2, 0, "10-04-2013", 0, 2},
        RecordCase{"NextDayKeptWithinWindow", "11-04-2013", 20, 2, 0, "11-04-2013", 20, 2},
        RecordCase{"NextDayOutsideWindow", "11-04-2013", 19, 1, 0, "10-04-2013", 0, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RecordPlay, IsWrittenToTheMemberFile) {
  CourtBench b;
  b.Login(7);
  RecordPlay(b.t(), 30);
  // A separate table is filled from disk, so the values can't come from the record in memory.
  // RecordPlay has to save by itself, without a later call.
  MemberTable file;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(b.dir.File(kMemberFileName), file, error)) << error;
  EXPECT_EQ(file[7].PlaySlot, 30);
  EXPECT_EQ(file[7].PlayState, 2);
  EXPECT_EQ(file[7].PlayDate, "10-04-2013");
}

// Each of these functions must refuse a member number outside the table before using it to reach a
// record. The numbers lie below and above the usable range, and the empty member file at the end
// shows that no call got as far as saving.
TEST(RecordPlay, WithoutAMemberDoesNothing) {
  CourtBench b;
  for (int16 n : {int16(0), int16(-4), int16(1002), int16(30000)}) {
    b.t().session.CurrentMember = n;
    RecordPlay(b.t(), 20);
    LeavePlay(b.t(), 20);
    ChargePlayedTurn(b.t());
    CheckMissedReservation(b.t());
    EXPECT_FALSE(IsLateCancellation(b.t()));
    ApplyWeekBan(b.t(), "10-04-2013");
  }
  EXPECT_EQ(ReadFileBytes(b.dir.File(kMemberFileName)), "");
}

// ---------------------------------------------------------------- charging

TEST(ChargePlayedTurn, NearBookingIsChargedOneHourAfterItsStart) {
  CourtBench b(kToday, "09:00:00");  // slot 18
  b.t().board.InSeason = true;
  MemberRecord& m = b.Login(7);
  m.TurnsUsed = 3;
  RecordPlay(b.t(), 20);  // what a booking of 10:00 made at 09:00 records
  ASSERT_EQ(m.PlayState, 2);

  b.SetNow(kToday, "10:30:00");  // slot 21
  ChargePlayedTurn(b.t());
  EXPECT_EQ(m.TurnsUsed, 3);
  EXPECT_EQ(m.PlayState, 2);

  // The play is over once the clock reaches PlaySlot + 2. Slot 21 was still short of 20 + 2 = 22,
  // and this is the first moment that is not.
  b.SetNow(kToday, "11:00:00");  // slot 22
  ChargePlayedTurn(b.t());
  EXPECT_EQ(m.TurnsUsed, 4);
  EXPECT_EQ(m.PlayState, 0);
  // Charging resets the state alone; date and slot of the play stay in the record.
  EXPECT_EQ(m.PlayDate, "10-04-2013");
  EXPECT_EQ(m.PlaySlot, 20);

  // With the state at 0 a repeated call finds nothing to charge, so opening the menu again can't
  // cost a second turn.
  ChargePlayedTurn(b.t());
  EXPECT_EQ(m.TurnsUsed, 4);
}

// The second RecordPlay comes at 10:30, before slot 22 would charge the first hour. It replaces
// slot 20 with 22 and, as the gap is 2, sets state 1. At 12:00, slot 24, that play ends and the
// state drops to 0 without a turn. Charging after the second record instead of before it makes no
// difference, because at 10:30 neither play is over.
TEST(ChargePlayedTurn, ContinuationWithinTwoHoursChargesNeitherHour) {
  CourtBench b(kToday, "09:00:00");
  b.t().board.InSeason = true;
  MemberRecord& m = b.Login(7);
  RecordPlay(b.t(), 20);
  b.SetNow(kToday, "10:30:00");
  ChargePlayedTurn(b.t());
  RecordPlay(b.t(), 22);
  EXPECT_EQ(m.PlaySlot, 22);
  EXPECT_EQ(m.PlayState, 1);
  for (const char* time : {"11:00:00", "11:30:00", "12:00:00", "15:00:00"}) {
    b.SetNow(kToday, time);
    ChargePlayedTurn(b.t());
  }
  EXPECT_EQ(m.TurnsUsed, 0);
  EXPECT_EQ(m.PlayState, 0);
}

struct ChargeCase {
  const char* name;
  int16 state;
  std::string playDate;
  int16 playSlot;
  // Month-first for the clock, while playDate above is day-first as the member record stores it.
  std::string today, time;
  int16 wantTurns, wantState;
  friend void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.name; }
};

class ChargeTest : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(ChargeTest, ChargesFinishedPlays) {
  const ChargeCase& c = GetParam();
  CourtBench b(c.today, c.time);
  MemberRecord& m = b.Login(7);
  m.PlayState = c.state;
  SetField(m.PlayDate, c.playDate);
  m.PlaySlot = c.playSlot;
  ChargePlayedTurn(b.t());
  EXPECT_EQ(m.TurnsUsed, c.wantTurns);
  EXPECT_EQ(m.PlayState, c.wantState);
}

// An earlier date is over whatever its slot says: 47 yesterday is charged at 00:00, only one slot
// later, and 31 December is charged on 1 January although 0 is less than 46 + 2. A later date is
// left alone. An unreadable date counts as over, so such a record can't stay open for good: state
// 2 costs a turn, state 1 just ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeTest,
    ::testing::Values(
        ChargeCase{"NoPlay", 0, "10-04-2013", 20, kToday, "15:00:00", 0, 0},
        ChargeCase{"StillPlaying", 2, "10-04-2013", 20, kToday, "10:00:00", 0, 2},
        ChargeCase{"OneHourLater", 2, "10-04-2013", 20, kToday, "11:00:00", 1, 0},
        ChargeCase{"ContinuationOver", 1, "10-04-2013", 20, kToday, "11:00:00", 0, 0},
        ChargeCase{"PlayedYesterday", 2, "09-04-2013", 47, kToday, "00:00:00", 1, 0},
        ChargeCase{"PlayTomorrow", 2, "11-04-2013", 0, kToday, "23:00:00", 0, 2},
        ChargeCase{"AcrossNewYear", 2, "31-12-2012", 46, "01-01-2013", "00:10:00", 1, 0},
        ChargeCase{"UnreadableDate", 2, "3x-12-2012", 46, kToday, "12:00:00", 1, 0},
        ChargeCase{"NulDate", 1, kNUL, 0, kToday, "12:00:00", 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- LeavePlay

struct LeaveCase {
  const char* name;
  std::string boardDate;  // month-first
  std::string otherDate;  // where the member plays next; empty: nowhere
  // The index is (court - 1) * 4 + seat, and seat 0 is the holder. So 11 is the last seat on court
  // 3, and 8 is its holder.
  int otherSlot, otherIndex;
  std::string wantDate;
  int16 wantSlot, wantState;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeavePlayTest : public ::testing::TestWithParam<LeaveCase> {};

// LeavePlay looks through the slots after the one left for the member's next seat and moves the
// record there. When it finds none, it resets the record to 01-01-2002, slot 0, state 0.
TEST_P(LeavePlayTest, MovesOrClearsThePlayRecord) {
  const LeaveCase& c = GetParam();
  CourtBench b(c.boardDate, "22:10:00");
  b.t().board.BoardDate = c.boardDate;
  MemberRecord& m = b.Login(7);
  // Member 7 is still seated at slot 44 when LeavePlay runs. The search must start after that
  // slot, or the PlaysNowhere row would find the old seat again.
  b.Put(c.boardDate, 44, 1, 4, 20, {7});
  if (!c.otherDate.empty()) b.Put(c.otherDate, c.otherSlot, c.otherIndex / 4, 4, c.otherIndex % 4 == 0 ? 7 : 30);
  // Put fills fellow seats in order from the first, so a given seat is written by hand on a court
  // held by 30. This leaves the other date's bookings in the shared Day table.
  if (!c.otherDate.empty() && c.otherIndex % 4 != 0) {
    LoadDay(b.t(), c.otherDate);
    b.t().Day[c.otherSlot].Players[c.otherIndex] = 7;
    SaveDay(b.t(), c.otherDate);
  }
  // Has to follow the seat edits above, which may have loaded another day; the check at the end
  // relies on the board's own day being in place.
  b.MarkBoardDay();
  SetField(m.PlayDate, SwapDayMonth(c.boardDate));
  m.PlaySlot = 44;
  m.PlayState = 2;

  LeavePlay(b.t(), 44);

  EXPECT_EQ(m.PlayDate, c.wantDate);
  EXPECT_EQ(m.PlaySlot, c.wantSlot);
  EXPECT_EQ(m.PlayState, c.wantState);
  // Looking past midnight means reading the next day's bookings, and afterwards the board must be
  // back on its own date.
  EXPECT_EQ(b.t().board.BoardDate, c.boardDate);
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
}

// The window reaches nine slots past the one left: 48 + 5 - 44 = 9 is found, 48 + 6 - 44 = 10 is
// not. A found play gets state 2 even one slot later, since the play it might have continued is
// gone. The last two rows cross a year end and a leap day, where the next date can't be had by
// adding 1 to the day.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavePlayTest,
    ::testing::Values(
        LeaveCase{"PlaysAgainAt47", kToday, kToday, 47, 11, "10-04-2013", 47, 2},
        LeaveCase{"PlaysNextHalfHourAsHolder", kToday, kToday, 45, 8, "10-04-2013", 45, 2},
        LeaveCase{"PlaysAfterMidnight", kToday, "04-11-2013", 1, 0, "11-04-2013", 1, 2},
        LeaveCase{"LastHalfHourOfTheWindow", kToday, "04-11-2013", 5, 15, "11-04-2013", 5, 2},
        LeaveCase{"BeyondTheWindow", kToday, "04-11-2013", 6, 0, "01-01-2002", 0, 0},
        LeaveCase{"PlaysNowhere", kToday, "", 0, 0, "01-01-2002", 0, 0},
        LeaveCase{"IntoTheNewYear", "12-31-2012", "01-01-2013", 2, 4, "01-01-2013", 2, 2},
        LeaveCase{"IntoTheDayAfterFebruary28", "02-28-2012", "02-29-2012", 0, 0, "29-02-2012", 0, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LeavePlay, TouchesOnlyTheRecordOfThatPlay) {
  struct Guard {
    const char* name;
    std::string playDate;
    int16 playSlot, playState;
  };
  // LeavePlay acts only if state, slot and date all fit the play being left. Each row spoils one
  // of the three.
  for (const Guard& g : {Guard{"NoPlay", "10-04-2013", 44, 0}, Guard{"OtherSlot", "10-04-2013", 43, 2},
                         Guard{"OtherDay", "09-04-2013", 44, 2}, Guard{"NulDate", kNUL, 44, 2}}) {
    SCOPED_TRACE(g.name);
    CourtBench b;
    MemberRecord& m = b.Login(7);
    SetField(m.PlayDate, g.playDate);
    m.PlaySlot = g.playSlot;
    m.PlayState = g.playState;
    // A copy, because m refers to the live record and would otherwise be compared with itself.
    const MemberRecord before = m;
    LeavePlay(b.t(), 44);
    EXPECT_EQ(m, before);
  }
}

// ---------------------------------------------------------------- PresenceCheck

using Flags = std::array<bool, 8>;
// One-letter names keep the rows below readable as a board. Flags 0 to 3 are courts 1 to 4 of the
// full-hour slot, 4 to 7 those of the half-hour slot.
constexpr bool T = true, F = false;

// Bookings around 14:00 of the Wednesday.
void BookAfternoon(CourtBench& b) {
  // The count is the seated fellows plus the holder if bit 128 is set. On an ordinary court 0, 1
  // or 3 sets the flag and 2 or 4 clears it. A lesson (6) or event (7) is never flagged: with
  // nobody counted its flag stays as it was, with somebody it is cleared. An unbooked court is
  // cleared too.
  b.Put(kToday, 27, 0, 1, 11);                     // holder not confirmed: nobody
  b.Put(kToday, 27, 1, 4 | 128, 12, {13});         // complete single
  b.Put(kToday, 28, 0, 4, 21, {22});               // count 1
  b.Put(kToday, 28, 1, 4 | 128, 23, {24});         // count 2
  b.Put(kToday, 28, 2, 6, 5);                      // lesson, nobody confirmed
  b.Put(kToday, 28, 3, 2 | 128, 25, {26, 27});     // count 3
  b.Put(kToday, 29, 0, 5 | 128, 31, {32, 33, 34});  // complete double
  b.Put(kToday, 29, 1, 7, 6, {39});                // event with a player
  b.Put(kToday, 29, 2, 7, 6);                      // event, nobody
  b.Put(kToday, 29, 3, 5, 35, {36, 37, 38});       // count 3
}

struct PresenceCase {
  const char* time;
  bool preset;
  Flags want;
  friend void PrintTo(const PresenceCase& c, std::ostream* os) {
    *os << c.time << (c.preset ? " with flags set" : "");
  }
};

class PresenceTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(PresenceTest, FlagsIncompleteCourtsOfTheWatchedSlots) {
  const PresenceCase& c = GetParam();
  CourtBench b(kToday, c.time);
  BookAfternoon(b);
  // Starting from set flags tells a cleared flag from an untouched one; starting from cleared
  // flags, both look the same.
  b.t().board.CourtBlinking.fill(c.preset);
  PresenceCheck(b.t());
  EXPECT_EQ(b.t().board.CourtBlinking, c.want);
}

// A slot is left alone in its first minutes: slot 28 is skipped at 14:05 and judged at 14:10, slot
// 29 is skipped at 14:35 and judged at 14:45. Until then its row of flags stays unchanged. The
// slot before is still watched, as a play lasts two slots, which is why 13:30 counts at 14:20. At
// 00:05 the slot before belongs to yesterday, so neither row is touched.
INSTANTIATE_TEST_SUITE_P(
    Minutes, PresenceTest,
    ::testing::Values(
        // 14:05: the 14:00 courts are not judged yet; the 13:30 ones are.
        PresenceCase{"14:05:00", F, {F, F, F, F, T, F, F, F}},
        PresenceCase{"14:05:00", T, {T, T, T, T, T, F, F, F}},
        PresenceCase{"14:10:00", F, {T, F, F, T, T, F, F, F}},
        PresenceCase{"14:10:00", T, {T, F, T, T, T, F, F, F}},
        PresenceCase{"14:20:00", F, {T, F, F, T, T, F, F, F}},
        // 14:35: the half-hour row keeps what it had.
        PresenceCase{"14:35:00", F, {T, F, F, T, F, F, F, F}},
        PresenceCase{"14:35:00", T, {T, F, T, T, T, T, T, T}},
        PresenceCase{"14:45:00", F, {T, F, F, T, F, F, F, T}},
        PresenceCase{"14:45:00", T, {T, F, T, T, F, F, T, T}},
        // Just after midnight nothing is judged at all.
        PresenceCase{"00:05:00", T, {T, T, T, T, T, T, T, T}}),
    [](const auto& row) {
      // Test names may not contain colons, so "14:05:00" is cut to "14:05" and then to "1405". The
      // suffix keeps the two rows of one time apart, since names must be unique.
      std::string n = std::string(row.param.time).substr(0, 5);
      n.erase(2, 1);
      return "At" + n + (row.param.preset ? "WithFlagsSet" : "");
    });

TEST(PresenceCheck, KeepsTheColourOfEachFlaggedCourt) {
  CourtBench b(kToday, "14:45:00");
  BookAfternoon(b);
  PresenceCheck(b.t());
  // The colour follows the status of the flagged booking: flag 0 is slot 28 with status 4, flag 3
  // is slot 28 with status 2, and flag 7 is slot 29 with status 5.
  const auto& colour = b.t().board.CourtColour;
  EXPECT_EQ(colour[0], (Colour{0, 255, 0}));      // ordinary
  EXPECT_EQ(colour[3], (Colour{192, 255, 255}));  // turn card
  EXPECT_EQ(colour[7], (Colour{192, 192, 255}));  // fixed hour
}

TEST(PresenceCheck, ConfirmingTheHolderCompletesTheCourt) {
  CourtBench b(kToday, "14:10:00");
  BookAfternoon(b);
  PresenceCheck(b.t());
  ASSERT_TRUE(b.t().board.CourtBlinking[0]);
  // Bit 128 adds holder 21 to fellow 22, so the count goes from 1 to 2 and the flag must be
  // cleared, not merely left unset.
  b.Put(kToday, 28, 0, 4 | 128, 21, {22});
  PresenceCheck(b.t());
  EXPECT_FALSE(b.t().board.CourtBlinking[0]);
  // A lesson stops blinking once anybody is counted.
  b.t().board.CourtBlinking[2] = true;
  b.Put(kToday, 28, 2, 6 | 128, 5);
  PresenceCheck(b.t());
  EXPECT_FALSE(b.t().board.CourtBlinking[2]);
}

// The day to judge comes from the clock, not from BoardDate. Flags 3 and 7 prove it, because on
// the 17th only court 1 is booked. The check has to load today over the board's day and then put
// that day back.
TEST(PresenceCheck, AlwaysLooksAtTodayAndGivesTheBoardItsDayBack) {
  CourtBench b(kToday, "14:45:00");
  BookAfternoon(b);
  b.t().board.BoardDate = "04-17-2013";
  b.MarkBoardDay();
  b.Put("04-17-2013", 28, 0, 4, 50);  // same slot a week later must not count
  PresenceCheck(b.t());
  EXPECT_EQ(b.t().board.CourtBlinking, (Flags{T, F, F, T, F, F, F, T}));
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
}

TEST(PresenceCheck, UnstartedClockFlagsNothing) {
  CourtBench b(kToday, "14:45:00");
  BookAfternoon(b);
  b.t().clock.ClockDate.clear();
  b.t().clock.ClockTime.clear();
  PresenceCheck(b.t());
  EXPECT_EQ(b.t().board.CourtBlinking, Flags{});
}

// ---------------------------------------------------------------- missed bookings

struct MissedCase {
  const char* name;
  int16 status;
  // Seated from Players[5] onward; a 0 leaves that seat empty.
  std::vector<int16> fellows;
  std::string today, time;
  bool banned, turnCharged, stillReserved;
  friend void PrintTo(const MissedCase& c, std::ostream* os) { *os << c.name; }
};

class MissedTest : public ::testing::TestWithParam<MissedCase> {};

// Once the booking is over, the court decides the penalty. Without bit 128 the member is banned
// and charged a turn; with it but no fellow there is a ban alone, since a confirmed holder's turn
// is charged through the play record; with both there is neither. In all three the reservation
// ends.
TEST_P(MissedTest, PunishesUnusedBookings) {
  const MissedCase& c = GetParam();
  CourtBench b(c.today, c.time);
  b.t().board.InSeason = true;
  MemberRecord& m = b.Login(7);
  m.TurnsUsed = 2;
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  m.ReservationSlot = 20;
  m.ReservationCourt = 2;
  LoadDay(b.t(), kToday);
  // Index 1 is court 2, whose holder sits at 1 * 4 = 4. Writing the table directly also allows a
  // status of 0 with the holder's number still in the seat.
  b.t().Day[20].Status[1] = c.status;
  b.t().Day[20].Players[4] = 7;
  for (std::size_t k = 0; k < c.fellows.size(); ++k) b.t().Day[20].Players[5 + k] = c.fellows[k];
  SaveDay(b.t(), kToday);
  b.MarkBoardDay();

  CheckMissedReservation(b.t());

  EXPECT_EQ(m.ValidFrom, c.banned ? "17-04-2013" : "01-01-2013");
  EXPECT_EQ(m.TurnsUsed, c.turnCharged ? 3 : 2);
  EXPECT_EQ(m.HasReservation, c.stillReserved ? 1 : 0);
  EXPECT_TRUE(b.DayBoardHoldsBoardDay());
  MemberTable file;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(b.dir.File(kMemberFileName), file, error)) << error;
  // The file must equal the whole record in every row, including those where the booking is not
  // over yet and nothing is punished.
  EXPECT_EQ(file[7], m);
}

// 10:45 is slot 21, short of 20 + 2. A fellow on the court doesn't excuse a holder who never
// confirmed, and a freed court lacks bit 128 and is treated the same way. Seen a day later, the
// ban still ends on 17-04-2013, because it counts from the booking's date and not from today.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissedTest,
    ::testing::Values(
        MissedCase{"NeverConfirmed", 4, {}, kToday, "11:00:00", true, true, false},
        MissedCase{"NotOverAt1045", 4, {}, kToday, "10:45:00", false, false, true},
        MissedCase{"NotOverBeforeItsStart", 4, {}, kToday, "08:00:00", false, false, true},
        MissedCase{"ConfirmedButNobodyJoined", 4 | 128, {}, kToday, "11:00:00", true, false, false},
        MissedCase{"UsedProperly", 4 | 128, {8}, kToday, "11:00:00", false, false, false},
        MissedCase{"JoinedButHolderNeverCame", 4, {0, 9}, kToday, "11:00:00", true, true, false},
        MissedCase{"SeenTheNextDay", 4, {}, "04-11-2013", "09:00:00", true, true, false},
        MissedCase{"CourtFreedMeanwhile", 0, {}, kToday, "11:00:00", true, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

// A logged-in member holding an ordinary booking that is over at 11:00.
MemberRecord& HoldBooking(CourtBench& b, int member, const char* dayFirst, int slot, int court) {
  // Only the member record is filled and no court is booked for it, so the check finds no
  // confirmation and punishes. The returned reference lives in the bench's table and shows later
  // changes.
  MemberRecord& m = b.Login(member);
  m.HasReservation = 1;
  SetField(m.ReservationDate, dayFirst);
  m.ReservationSlot = static_cast<int16>(slot);
  m.ReservationCourt = static_cast<int16>(court);
  return m;
}

TEST(CheckMissedReservation, WritesThePunishmentToTheLog) {
  CourtBench b(kToday, "11:00:00");
  b.t().settings.LogLevel = 5;
  HoldBooking(b, 7, "10-04-2013", 20, 1);
  CheckMissedReservation(b.t());
  // The hour is the slot halved, 20 / 2 = 10. The blanks after the booking date belong to the line
  // and must match exactly, as must the closing CR LF.
  const std::string line = "007 4 10-04-2013 11:00 Punish 10-04-2013" + std::string(13, ' ') +
                           " New From = 17-04-2013 hour was 10\r\n";
  // Compares just the beginning, so further log entries after this line don't fail the test.
  EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)).substr(0, line.size()), line);
}

TEST(CheckMissedReservation, HourZeroIsWrittenWithoutDigits) {
  CourtBench b(kToday, "11:00:00");
  b.t().settings.LogLevel = 9;
  HoldBooking(b, 12, "09-04-2013", 1, 4);
  CheckMissedReservation(b.t());
  // Slot 1 gives 1 / 2 = 0, and a zero hour is written as nothing, leaving the blank before the
  // line end. The ban runs from the 9th, the day of the booking, to the 16th.
  const std::string line = "012 4 10-04-2013 11:00 Punish 09-04-2013" + std::string(13, ' ') +
                           " New From = 16-04-2013 hour was \r\n";
  EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)).substr(0, line.size()), line);
}

TEST(CheckMissedReservation, LogLevelFourKeepsTheLogEmpty) {
  CourtBench b(kToday, "11:00:00");
  b.t().settings.LogLevel = 4;
  MemberRecord& m = HoldBooking(b, 7, "10-04-2013", 20, 1);
  CheckMissedReservation(b.t());
  // The log level decides only whether the line is written: at 4 it is missing, at 5 it appears,
  // and the ban applies in both cases.
  EXPECT_EQ(m.ValidFrom, "17-04-2013");
  EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)), "");
}

// A booking whose date, slot or court can't be used is dropped without ban, turn or log line, so
// that bad data neither punishes a member nor blocks later bookings.
TEST(CheckMissedReservation, UnreadableBookingEndsUnpunished) {
  struct Bad {
    const char* name;
    std::string date;
    int16 slot, court;
  };
  // Valid courts are 1 to 4 and slots 0 to 47. Court 5 and slot 48 are the first values past the
  // end and have to be refused before they index the day table.
  for (const Bad& c : {Bad{"BlankDate", "", 20, 1}, Bad{"NulDate", kNUL, 20, 1},
                       Bad{"NoSuchDay", "31-02-2013", 20, 1}, Bad{"Letters", "xx-04-2013", 20, 1},
                       Bad{"Slashes", "10/04/2013", 20, 1}, Bad{"MonthThirteen", "10-13-2013", 20, 1},
                       Bad{"CourtZero", "10-04-2013", 20, 0}, Bad{"CourtFive", "10-04-2013", 20, 5},
                       Bad{"CourtNegative", "10-04-2013", 20, -3}, Bad{"SlotNegative", "10-04-2013", -1, 1},
                       Bad{"Slot48", "10-04-2013", 48, 1}, Bad{"SlotHuge", "10-04-2013", 30000, 2}}) {
    SCOPED_TRACE(c.name);
    CourtBench b("04-11-2013", "15:00:00");  // the day after the booking
    b.t().settings.LogLevel = 9;
    MemberRecord& m = b.Login(7);
    m.HasReservation = 1;
    SetField(m.ReservationDate, c.date);
    m.ReservationSlot = c.slot;
    m.ReservationCourt = c.court;
    b.MarkBoardDay();
    CheckMissedReservation(b.t());
    EXPECT_EQ(m.HasReservation, 0);
    EXPECT_EQ(m.ValidFrom, "01-01-2013");
    EXPECT_EQ(m.TurnsUsed, 0);
    EXPECT_TRUE(b.DayBoardHoldsBoardDay());
    EXPECT_EQ(ReadFileBytes(b.dir.File(kLogFileName)), "");
  }
}

// ---------------------------------------------------------------- late cancellation

struct LateCase {
  const char* name;
  std::string time;
  std::string reservationDate;
  int16 slot;
  bool late;
  friend void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }
};

class LateTest : public ::testing::TestWithParam<LateCase> {};

// A cancellation is late when the start is at most four slots ahead, counted across midnight, or
// has already passed today.
TEST_P(LateTest, LateWithinTwoHoursOfTheStart) {
  const LateCase& c = GetParam();
  CourtBench b(kToday, c.time);
  b.t().board.InSeason = true;
  MemberRecord& m = b.Login(7);
  m.HasReservation = 1;
  SetField(m.ReservationDate, c.reservationDate);
  m.ReservationSlot = c.slot;
  EXPECT_EQ(IsLateCancellation(b.t()), c.late);
}

// At 08:00 the gap is 20 - 16 = 4, which is late; at 07:30 it is 5, which is not. For slot 1
// tomorrow it is 48 + 1 - 45 = 4 at 22:30 and 5 at 22:00. A booking of yesterday is not late, and
// neither is one with an unreadable date, such as the row with a letter O in place of a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateTest,
    ::testing::Values(LateCase{"TwoHoursAhead", "08:00:00", "10-04-2013", 20, true},
                      LateCase{"TwoAndAHalfHoursAhead", "07:30:00", "10-04-2013", 20, false},
                      LateCase{"AlreadyBegun", "10:30:00", "10-04-2013", 20, true},
                      LateCase{"JustAfterMidnight", "23:00:00", "11-04-2013", 1, true},
                      LateCase{"MidnightEdgeLate", "22:30:00", "11-04-2013", 1, true},
                      LateCase{"MidnightEdgeInTime", "22:00:00", "11-04-2013", 1, false},
                      LateCase{"TomorrowMorning", "22:00:00", "11-04-2013", 20, false},
                      LateCase{"Yesterday", "08:00:00", "09-04-2013", 20, false},
                      LateCase{"UnreadableDate", "08:00:00", "1O-04-2013", 20, false},
                      LateCase{"BlankDate", "08:00:00", "", 20, false}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- week ban

TEST(ApplyWeekBan, BansUntilSevenDaysAfterTheDate) {
  struct Ban {
    const char* from;
    const char* until;
  };
  // Seven days are added by the calendar: 28 December gives 35 - 31 = 4 January, and 25 February
  // gives 32 - 29 = 3 March in 2012 but 32 - 28 = 4 March in 2013. Blanks after the date are
  // ignored.
  for (const Ban& c : {Ban{"10-04-2013", "17-04-2013"}, Ban{"28-12-2012", "04-01-2013"},
                       Ban{"29-12-2013", "05-01-2014"}, Ban{"25-12-2013", "01-01-2014"},
                       Ban{"24-12-2013", "31-12-2013"}, Ban{"25-02-2012", "03-03-2012"},
                       Ban{"25-02-2013", "04-03-2013"}, Ban{"10-04-2013  ", "17-04-2013"}}) {
    SCOPED_TRACE(c.from);
    CourtBench b;
    MemberRecord& m = b.Login(7);
    ApplyWeekBan(b.t(), c.from);
    EXPECT_EQ(m.ValidFrom, c.until);
  }
}

TEST(ApplyWeekBan, UnreadableDateLeavesValidFrom) {
  for (const std::string& date : {std::string(""), kNUL, std::string("30-02-2013"), std::string("2013-04-10")}) {
    // A new bench for each date starts ValidFrom at 01-01-2013 again, so a wrong change by one
    // date can't carry over to the next.
    CourtBench b;
    MemberRecord& m = b.Login(7);
    ApplyWeekBan(b.t(), date);
    EXPECT_EQ(m.ValidFrom, "01-01-2013");
  }
}

}  // namespace
}  // namespace quorim::testing
