/*
 * Checks the rules that turn a tap on the court board into a booking, a refusal message or
 * nothing. A test builds a BookingTerminal, sets the clock, member, session and board, makes its
 * call, and then compares the messages, menu count, day data, member record, files or sent
 * requests. The parameter table covers one rule after another through TryReserve, and the separate
 * tests after it cover what a row cannot express, such as client mode or a session that ends
 * between two messages. Board comes last before TryReserve, because the top slot it sets decides
 * which slot the button stands for.
 */
#include "reservation/reservation_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/day_board.h"
#include "core/member_record.h"
#include "reservation/booking_fixture.h"
#include "reservation/session_state.h"

namespace quorim {
namespace {

using testing::BookingTerminal;

// Board and clock dates are month-first, so this is 10 April. Date fields in member records are
// day-first, and the same day is written "10-04-2013" there.
const std::string kWednesday = "04-10-2013";
const std::string kThursday = "04-11-2013";
const std::string kFriday = "04-12-2013";
const std::string kSaturday = "04-13-2013";
const std::string kSunday = "04-14-2013";
const std::string kTuesday = "04-16-2013";

// Slots are half hours counted from midnight, so 09:05 is 9 * 2 = 18. The second half of an hour
// adds one only when either flag is set: 09:30 is 19 with a flag and 18 without, and 23:59 is 47
// or 46.
TEST(CurrentSlotTest, HalfHoursCountOnlyWithHalfHourRowsOrInSeason) {
  struct Case {
    const char* time;
    bool halfHourRows, inSeason;
    int slot;
  } cases[] = {
      {"09:05", false, false, 18}, {"09:30", false, false, 18}, {"09:30", true, false, 19},
      {"09:30", false, true, 19},  {"09:29", true, true, 18},   {"00:00", true, false, 0},
      {"23:59", true, false, 47},  {"23:59", false, false, 46},
  };
  for (const Case& c : cases) {
    // A new terminal for each row keeps the two flags of one case out of the next.
    BookingTerminal b;
    b.At(kWednesday, c.time);
    b.t().board.HalfHourRows = c.halfHourRows;
    b.t().board.InSeason = c.inSeason;
    // The rows have no names, so the time and both flags are streamed to tell which case failed.
    EXPECT_EQ(CurrentSlot(b.t()), c.slot) << c.time << " " << c.halfHourRows << c.inSeason;
  }
}

// Four buttons make a row, one per court, so the row is button / 4. Half-hour rows add the row to
// the top slot and hour rows add twice the row: button 23 is row 5, which gives 20 + 5 = 25 or 20
// + 10 = 30.
TEST(ButtonSlotTest, RowsAreHalfHoursOrHours) {
  BookingTerminal b;
  b.Board(kWednesday, 20, true);
  EXPECT_EQ(ButtonSlot(b.t(), 0), 20);
  EXPECT_EQ(ButtonSlot(b.t(), 5), 21);
  EXPECT_EQ(ButtonSlot(b.t(), 23), 25);
  b.Board(kWednesday, 20, false);
  EXPECT_EQ(ButtonSlot(b.t(), 5), 22);  // row 1, court 1
  EXPECT_EQ(ButtonSlot(b.t(), 23), 30);
  // Six rows of four end at button 23. An index on either side of the range gives -1 and not a
  // slot.
  EXPECT_EQ(ButtonSlot(b.t(), 24), -1);
  EXPECT_EQ(ButtonSlot(b.t(), -1), -1);
}

// Taps row 0 of a board placed at the slot, court `court`.
struct RuleCase {
  const char* name;
  // Runs after login and before the board is placed, so it can overrule both the member and the
  // session. A null function leaves the ordinary member as the fixture made it.
  std::function<void(BookingTerminal&)> setup;
  std::string boardDate;
  int slot;
  // Counted from 0. On row 0 the button index equals the court, which is why it can be passed to
  // TryReserve directly.
  int court;
  // The exact texts in the order shown. An empty list goes with a booking that succeeds.
  std::vector<std::string> messages;
  int status;  // court status afterwards; 0 = left free
  // Lets GoogleTest print the case name in a failure instead of the raw bytes of the struct.
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class TryReserveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TryReserveRules, RefusesOrBooks) {
  const RuleCase& c = GetParam();
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  if (c.setup) c.setup(b);
  // Hour rows are used throughout, yet the top slot may be odd, as in the cases with slots 17, 35
  // and 37. The tap is on row 0, so c.slot is the slot booked whatever the row step.
  b.Board(c.boardDate, c.slot, false);
  TryReserve(b.t(), c.court);
  EXPECT_EQ(b.ui.messages, c.messages);
  EXPECT_EQ(b.t().Day[c.slot].Status[c.court], c.status);
  // Players holds four places per court in one array, so the first place of court 2 is index 8.
  // The booking member goes into that first place, and 0 means nobody.
  EXPECT_EQ(b.t().Day[c.slot].Players[c.court * 4], c.status ? 7 : 0);
  // Every refusal closed with OK and every booking end in the menu.
  EXPECT_EQ(b.ui.Count(Dialog::Menu), c.status ? 1 : static_cast<int>(c.messages.size()));
}

// The \r that splits the lines belongs to the compared text, so a changed line break fails the
// cases just as a changed word does.
const char* const kPast = "U kunt enkel reserveren in\rhet heden en de toekomst!";
// 18:00 is slot 36 and is itself still allowed. Slot 37 is the first one refused, and on Saturday
// slot 40 passes.
const char* const kYouthLimit = "Jeugdabonnement\rReservatie slechts tot 18:00";
// 17:30 is slot 35, the last one allowed, so 18:00 is already refused for a day member. Saturday
// and Sunday evenings pass.
const char* const kDayLimit = "Dagabonnement\rReservatie slechts tot 17:30";
const char* const kCardUsed = "12 beurtenkaart opgebruikt.";

void Kind(BookingTerminal& b, int16 kind) { b.t().Members[7].Kind = kind; }
// A limit of 0 is still a card, one with no turns: 0 used of 0 counts as used up and is refused.
// Having no card therefore needs a different value in TurnLimit.
void Card(BookingTerminal& b, int limit, int used) {
  b.t().Members[7].TurnLimit = static_cast<int16>(limit);
  b.t().Members[7].TurnsUsed = static_cast<int16>(used);
}
// The type belongs to the session and not to the member, so one member can make an ordinary,
// fixed-hour, lesson or event booking.
void Type(BookingTerminal& b, int16 type) { b.t().session.ReservationType = type; }
const char* const kHoldsABooking = "U dient eerst uw bestaande\rreservatie te annuleren.";
// Member 7 holds court 4 at 12:00 today.
void HoldsABooking(BookingTerminal& b) {
  // Fills the member record but puts nothing in the day data. A refusal therefore comes from the
  // record alone, even when the board shows another day.
  MemberRecord& m = b.t().Members[7];
  m.HasReservation = 1;
  SetField(m.ReservationDate, "10-04-2013");
  // Slot 24 is 12:00. The court beside it is counted from 1, unlike the index into Status.
  m.ReservationSlot = 24;
  m.ReservationCourt = 4;
}
// Days count from Sunday as 1, so 4 is Wednesday and 5 is Thursday. The session type is switched
// too, since the fixed day and slot matter to a fixed-hour booking.
void Fixed(BookingTerminal& b, int day, int slot) {
  b.t().Members[7].FixedDay = static_cast<int16>(day);
  b.t().Members[7].FixedSlot = static_cast<int16>(slot);
  Type(b, kReserveFixedHour);
}

// The expected status shows the sort of booking: 1 for youth and day members, 2 on a turn card, 4
// for an ordinary member, 5 for a fixed hour, 6 for a lesson and 7 for an event. Adding 128 marks
// it confirmed, which happens here to the two bookings at slots 17 and 18, close to the clock's
// 09:05.
INSTANTIATE_TEST_SUITE_P(
    Rules, TryReserveRules,
    ::testing::Values(
        // Past: at 09:05 the current slot (18) and the one before may be booked.
        RuleCase{"EarlierDay", nullptr, "04-09-2013", 40, 0, {kPast}, 0},
        RuleCase{"TwoSlotsBack", nullptr, kWednesday, 16, 0, {kPast}, 0},
        RuleCase{"SlotBefore", nullptr, kWednesday, 17, 0, {}, 4 + 128},
        RuleCase{"CurrentSlot", nullptr, kWednesday, 18, 2, {}, 4 + 128},
        // Validity: ValidFrom is compared with today, ValidUntil with the board date.
        RuleCase{"ValidFromTomorrow",
                 [](BookingTerminal& b) { SetField(b.t().Members[7].ValidFrom, "11-04-2013"); },
                 kFriday,
                 30,
                 0,
                 {"U kunt slechts reserveren vanaf\rDonderdag 11 April 2013"},
                 0},
        RuleCase{"ValidUntilToday",
                 [](BookingTerminal& b) { SetField(b.t().Members[7].ValidUntil, "10-04-2013"); },
                 kWednesday,
                 30,
                 0,
                 {},
                 4},
        RuleCase{"ValidUntilTodayBookingTomorrow",
                 [](BookingTerminal& b) { SetField(b.t().Members[7].ValidUntil, "10-04-2013"); },
                 kThursday,
                 30,
                 0,
                 {"U kan slechts reserveren tot\rWoensdag 10 April 2013"},
                 0},
        // Youth and day members on weekdays.
        RuleCase{"Youth18h", [](BookingTerminal& b) { Kind(b, kYouth); }, kWednesday, 36, 0, {}, 1},
        RuleCase{
            "Youth1830", [](BookingTerminal& b) { Kind(b, kYouth); }, kWednesday, 37, 0, {kYouthLimit}, 0},
        RuleCase{"YouthSaturday", [](BookingTerminal& b) { Kind(b, kYouth); }, kSaturday, 40, 0, {}, 1},
        RuleCase{"DayMember1730", [](BookingTerminal& b) { Kind(b, kDayMember); }, kWednesday, 35, 1, {}, 1},
        RuleCase{"DayMember18h",
                 [](BookingTerminal& b) { Kind(b, kDayMember); },
                 kWednesday,
                 36,
                 1,
                 {kDayLimit},
                 0},
        RuleCase{"DayMemberSaturdayEvening",
                 [](BookingTerminal& b) { Kind(b, kDayMember); },
                 kSaturday,
                 40,
                 1,
                 {},
                 1},
        RuleCase{
            "DayMemberSundayEvening", [](BookingTerminal& b) { Kind(b, kDayMember); }, kSunday, 40, 1, {}, 1},
        // Turn cards.
        RuleCase{
            "CardUsedUp", [](BookingTerminal& b) { Card(b, 12, 12); }, kWednesday, 30, 0, {kCardUsed}, 0},
        RuleCase{
            "CardOfNoTurns", [](BookingTerminal& b) { Card(b, 0, 0); }, kWednesday, 30, 0, {kCardUsed}, 0},
        RuleCase{"CardWithTurnsLeft", [](BookingTerminal& b) { Card(b, 12, 3); }, kWednesday, 30, 3, {}, 2},
        RuleCase{"YouthOnCard",
                 [](BookingTerminal& b) {
                   // The card decides the status when both apply: a youth member with turns left
                   // books as 2 and not as 1.
                   Kind(b, kYouth);
                   Card(b, 10, 2);
                 },
                 kWednesday,
                 30,
                 0,
                 {},
                 2},
        RuleCase{"YouthLimitThenCard",
                 [](BookingTerminal& b) {
                   // Slot 38 is past the youth limit and 12 of 12 turns are used. The first
                   // refusal does not stop the checks, so both messages appear, and the menu is
                   // shown after each one, twice in total.
                   Kind(b, kYouth);
                   Card(b, 12, 12);
                 },
                 kWednesday,
                 38,
                 0,
                 {kYouthLimit, kCardUsed},
                 0},
        // Fixed hours: weekday and slot, no validity or turn card, but the youth limit.
        RuleCase{"FixedOtherDay",
                 [](BookingTerminal& b) { Fixed(b, 5, 30); },
                 kWednesday,
                 30,
                 0,
                 {"Uw vast uur is op de\rDonderdag"},
                 0},
        RuleCase{"FixedOtherSlotHalfHour",
                 [](BookingTerminal& b) { Fixed(b, 4, 35); },
                 kWednesday,
                 36,
                 0,
                 {"Uw vast uur is\r17:30"},
                 0},
        RuleCase{"FixedOtherSlotHour",
                 [](BookingTerminal& b) { Fixed(b, 4, 36); },
                 kWednesday,
                 38,
                 0,
                 {"Uw vast uur is\r18:00"},
                 0},
        RuleCase{"FixedIgnoresValidityAndCard",
                 [](BookingTerminal& b) {
                   // The day and slot match the board, while the empty card and the expired
                   // validity would each refuse an ordinary booking. Status 5 shows that neither
                   // was applied.
                   Fixed(b, 4, 30);
                   Card(b, 0, 0);
                   SetField(b.t().Members[7].ValidUntil, "01-01-2013");
                 },
                 kWednesday,
                 30,
                 0,
                 {},
                 5},
        RuleCase{"FixedKeepsYouthLimit",
                 [](BookingTerminal& b) {
                   // The fixed hour is exactly the tapped Wednesday slot 38, so nothing but the
                   // youth limit is left to refuse it.
                   Kind(b, kYouth);
                   Fixed(b, 4, 38);
                 },
                 kWednesday,
                 38,
                 0,
                 {kYouthLimit},
                 0},
        // Lessons and events on the weekdays of PlayDays.
        RuleCase{"LessonOnTuesdayNotAllowed",
                 [](BookingTerminal& b) {
                   Kind(b, kCoach);
                   Type(b, kReserveLesson);
                   // PlayDays has one bit per weekday with Sunday as bit 0, so clearing bit 2 bars
                   // Tuesday alone. FixedDay starts at 1 instead, which makes Wednesday 4 there
                   // and bit 3 here.
                   b.t().Members[7].PlayDays = 127 & ~(1 << 2);
                 },
                 kTuesday,
                 30,
                 0,
                 {"U kunt geen lesuur\rreserveren op de Dinsdag"},
                 0},
        RuleCase{"LessonAllowed",
                 [](BookingTerminal& b) {
                   Kind(b, kCoach);
                   Type(b, kReserveLesson);
                   // Wednesday's bit is the sole one set, so a count that is off by one day would
                   // turn this booking into a refusal.
                   b.t().Members[7].PlayDays = 1 << 3;
                 },
                 kWednesday,
                 30,
                 0,
                 {},
                 6},
        RuleCase{"EventOnTuesdayNotAllowed",
                 [](BookingTerminal& b) {
                   Kind(b, kEvent);
                   Type(b, kReserveEvent);
                   // With no weekday bit set the event is refused, in a text that differs from the
                   // one for lessons.
                   b.t().Members[7].PlayDays = 0;
                 },
                 kTuesday,
                 30,
                 0,
                 {"U kunt geen terrein\rvastleggen op de Dinsdag"},
                 0},
        RuleCase{"EventIgnoresCard",
                 [](BookingTerminal& b) {
                   Kind(b, kEvent);
                   Type(b, kReserveEvent);
                   // The same empty card that stops an ordinary booking has no effect on an event,
                   // which gets status 7.
                   Card(b, 0, 0);
                 },
                 kWednesday,
                 30,
                 0,
                 {},
                 7},
        // One ordinary booking per member; a fixed hour is not one.
        RuleCase{"SecondOrdinaryBooking", HoldsABooking, kThursday, 30, 0, {kHoldsABooking}, 0},
        RuleCase{"FixedHourBesideAnOrdinaryBooking",
                 [](BookingTerminal& b) {
                   // The helpers add up: the record keeps its ordinary booking while Fixed
                   // switches the session type, and the one-booking rule then lets the tap
                   // through.
                   HoldsABooking(b);
                   Fixed(b, 4, 30);
                 },
                 kWednesday,
                 30,
                 0,
                 {},
                 5}),
    [](const ::testing::TestParamInfo<RuleCase>& row) { return std::string(row.param.name); });

// A tap on a taken court does nothing at all. Without a message there is also no return to the
// menu, so the member stays on the board and can tap another court.
TEST(TryReserveTest, OccupiedCourtIsIgnoredSilently) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  b.Board(kWednesday, 30, false);
  b.t().Day[30].Status[1] = 4;
  // Place 4 is the first place of court 1. Checking it afterwards shows that member 7 did not
  // replace member 12.
  b.t().Day[30].Players[4] = 12;
  TryReserve(b.t(), 1);
  EXPECT_TRUE(b.ui.messages.empty());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
  EXPECT_EQ(b.t().Day[30].Players[4], 12);
}

// Puts member 7 in one of the sixteen places of slot 30 and taps a neighbouring slot. The member
// record is left without a reservation, so the refusal has to come from looking through the day's
// players.
TEST(TryReserveTest, DoubleBookingLooksAtAllSixteenPositions) {
  const std::string message = "U kunt geen tweemaal binnen\rhetzelfde uur reserveren.";
  for (int position = 0; position < 16; ++position) {
    for (int slot : {28, 29, 30, 31, 32}) {
      BookingTerminal b;
      b.Member(7);
      b.LoggedIn(7, kClickReserve);
      // Position 6 is the third place of court 1, since 6 / 4 is 1. The court is marked taken as
      // well, as it would be for a real booking.
      b.t().Day[30].Status[position / 4] = 4;
      b.t().Day[30].Players[position] = 7;
      // The next court, wrapping from 3 to 0. Tapping the taken court would be ignored silently
      // and prove nothing about double bookings.
      const int court = (position / 4 + 1) % 4;  // a free court
      b.Board(kWednesday, slot, false);
      TryReserve(b.t(), court);
      // One slot either side of 30 is within the same hour. Slots 28 and 32 are a full hour away
      // and must be booked.
      const bool refused = slot >= 29 && slot <= 31;
      SCOPED_TRACE("position " + std::to_string(position) + " slot " + std::to_string(slot));
      EXPECT_EQ(b.ui.messages, refused ? std::vector<std::string>{message} : std::vector<std::string>{});
      EXPECT_EQ(b.t().Day[slot].Status[court], refused ? 0 : 4);
    }
  }
}

TEST(TryReserveTest, OrdinaryBookingFillsTheMemberRecordAndTheFiles) {
  BookingTerminal b;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  b.Board(kWednesday, 30, false);
  TryReserve(b.t(), 6);  // row 1, court 2: slot 32
  const MemberRecord& m = b.t().Members[7];
  EXPECT_EQ(m.HasReservation, 1);
  // The record takes the board's date turned to day-first.
  EXPECT_EQ(m.ReservationDate, "10-04-2013");
  EXPECT_EQ(m.ReservationSlot, 32);
  // Courts count from 1 in the record and from 0 in the day data, so court 3 here is Status[2] and
  // starts at Players[8] below.
  EXPECT_EQ(m.ReservationCourt, 3);
  EXPECT_EQ(b.t().Day[32].Status[2], 4);
  EXPECT_EQ(b.t().Day[32].Players[8], 7);
  EXPECT_EQ(m.PlayState, 0);  // eight hours ahead: not near its start
  // Lower bounds prove that both files were written, not what they hold. The second one is 7 * 133
  // = 931 bytes.
  EXPECT_GE(testing::ReadFileBytes(b.dir.File("week1315.dat")).size(), 316u);
  EXPECT_GE(testing::ReadFileBytes(b.dir.File("leden.dat")).size(), 7u * 133u);
}

// A lesson is kept in the day data alone, with status 6. HasReservation stays 0, so the coach can
// still make an ordinary booking, and the lesson has to be looked up in the week data.
TEST(TryReserveTest, LessonLeavesTheMembersBookingFieldsAlone) {
  BookingTerminal b;
  b.Member(7, kCoach);
  b.LoggedIn(7, kClickReserve);
  b.t().session.ReservationType = kReserveLesson;
  b.Board(kWednesday, 30, false);
  TryReserve(b.t(), 0);
  EXPECT_EQ(b.t().Day[30].Status[0], 6);
  EXPECT_EQ(b.t().Members[7].HasReservation, 0);
}

// The distance is the booked slot minus the current one, plus 48 when the board shows the next
// day. Up to 4 slots ahead, and also one slot back, the booking is confirmed on the spot.
TEST(TryReserveTest, NearStartIsConfirmedAtOnce) {
  struct Case {
    const char* name;
    std::string clockDate, time, boardDate;
    int slot;
    bool near;
  } cases[] = {
      {"FourAhead", kWednesday, "19:00", kWednesday, 42, true},     // 42 - 38
      {"FiveAhead", kWednesday, "18:45", kWednesday, 42, false},    // 42 - 37
      {"AcrossMidnight", kWednesday, "23:30", kThursday, 1, true},  // 1 + 48 - 47
      {"HalfHourAgo", kWednesday, "19:00", kWednesday, 37, true},
  };
  for (const Case& c : cases) {
    BookingTerminal b;
    b.Member(7);
    b.LoggedIn(7, kClickReserve);
    b.At(c.clockDate, c.time);
    // The distances rely on half hours being counted: 18:45 is slot 37 here, five before 42, while
    // hour rows out of season would make it 36.
    b.Board(c.boardDate, c.slot, true);  // half-hour rows: slot 37 is a half hour
    TryReserve(b.t(), 0);
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(b.ui.messages.empty());
    // Confirming adds 128 to the ordinary status 4, giving 132.
    EXPECT_EQ(b.t().Day[c.slot].Status[0], c.near ? 4 + 128 : 4);
    // The holder counts as playing: a play record for the booked slot.
    EXPECT_EQ(b.t().Members[7].PlayState, c.near ? 2 : 0);
    if (c.near) {
      // Checked for near bookings alone, because otherwise no play record is made and the slot
      // means nothing.
      EXPECT_EQ(b.t().Members[7].PlaySlot, c.slot);
    }
  }
}

// In client mode the booking is a request over the link, and no local record, day data or file
// changes. The menu still follows, as after a local booking.
TEST(TryReserveTest, ClientModeOnlySendsTheRequest) {
  BookingTerminal b;
  b.t().settings.ClientMode = true;
  b.Member(7);
  b.LoggedIn(7, kClickReserve);
  // Set beforehand so that the test can see TryReserve clear it: after the request the local copy
  // no longer counts as fetched.
  b.t().marks.MemberFetched[7] = true;
  // Copied after login, so the comparison below covers just what TryReserve does to the record.
  const MemberRecord before = b.t().Members[7];
  b.Board(kWednesday, 30, false);
  TryReserve(b.t(), 6);
  // The request carries the day-first date, member 7 and slot 32. The court at the end counts from
  // 0, unlike ReservationCourt.
  EXPECT_EQ(b.link.calls, std::vector<std::string>{"R 10-04-2013 7 32 0 2"});
  EXPECT_FALSE(b.t().marks.MemberFetched[7]);
  EXPECT_EQ(b.t().Members[7], before);
  EXPECT_EQ(b.t().Day[32].Status[2], 0);
  EXPECT_TRUE(testing::ReadFileBytes(b.dir.File("week1315.dat")).empty());
  EXPECT_TRUE(testing::ReadFileBytes(b.dir.File("leden.dat")).empty());
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 1);
}

TEST(TryReserveTest, NothingFollowsARefusalHiddenByTheIdleLogout) {
  BookingTerminal b;
  b.Member(7, kYouth);
  Card(b, 12, 12);
  b.LoggedIn(7, kClickReserve);
  // The first message is answered with false, which stands for a box that went away without OK.
  // Neither the menu nor the card message may follow, although the same member and slot give both
  // messages in the YouthLimitThenCard case.
  b.ui.infoAnswers = {false};
  b.Board(kWednesday, 38, false);
  TryReserve(b.t(), 0);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{kYouthLimit});
  EXPECT_EQ(b.ui.Count(Dialog::Menu), 0);
}

TEST(TryReserveTest, SecondMessageNotShownWhenTheMenuBetweenEndedTheSession) {
  BookingTerminal b;
  b.Member(7, kYouth);
  Card(b, 12, 12);
  b.LoggedIn(7, kClickReserve);
  // Runs while the menu is up and takes the session out of reserve mode. The card is used up too,
  // but its message must not reach whoever stands at the terminal after the session ended. The
  // lambda is stored inside b, so its reference to b stays valid.
  b.ui.whileShown[Dialog::Menu].push_back([&] { b.t().session.BoardClickMode = kClickNone; });
  b.Board(kWednesday, 38, false);
  TryReserve(b.t(), 0);
  EXPECT_EQ(b.ui.messages, std::vector<std::string>{kYouthLimit});
}

// A member already playing may not start again within one slot of that play on the same day: with
// PlaySlot 30, slots 29 to 31 are refused and 32 is free. Day members also have the weekday limit,
// where 36 is refused and 35 is not.
TEST(CheckPlayNowLimitsTest, OneCourtAndTimeLimit) {
  struct Case {
    const char* name;
    // States 1 and 2 both count as playing. State 0 does not, even when the date and slot match.
    int16 kind, playState;
    const char* playDate;
    int playSlot;
    std::string boardDate;
    int slot;
    bool refused;
    // Has a meaning only together with refused; a play that is allowed reports OneCourt. When both
    // limits apply, TimeLimit is the one reported.
    PlayLimitReason reason;
  } cases[] = {
      {"NoPlay", kMember, 0, "10-04-2013", 30, kWednesday, 30, false, PlayLimitReason::OneCourt},
      {"SameSlot", kMember, 2, "10-04-2013", 30, kWednesday, 30, true, PlayLimitReason::OneCourt},
      {"HalfHourAfter", kMember, 1, "10-04-2013", 30, kWednesday, 31, true, PlayLimitReason::OneCourt},
      {"HalfHourBefore", kMember, 2, "10-04-2013", 30, kWednesday, 29, true, PlayLimitReason::OneCourt},
      {"HourAfter", kMember, 2, "10-04-2013", 30, kWednesday, 32, false, PlayLimitReason::OneCourt},
      {"OtherDay", kMember, 2, "09-04-2013", 30, kWednesday, 30, false, PlayLimitReason::OneCourt},
      {"BlankDate", kMember, 2, "          ", 30, kWednesday, 30, false, PlayLimitReason::OneCourt},
      // A play recorded for the next day: slot + 24 - PlaySlot in -1..1.
      {"NextDay", kMember, 2, "11-04-2013", 40, kWednesday, 16, true, PlayLimitReason::OneCourt},
      {"NextDayFar", kMember, 2, "11-04-2013", 0, kWednesday, 46, false, PlayLimitReason::OneCourt},
      {"DayMember18h", kDayMember, 0, "", 0, kWednesday, 36, true, PlayLimitReason::TimeLimit},
      {"DayMember1730", kDayMember, 0, "", 0, kWednesday, 35, false, PlayLimitReason::OneCourt},
      {"DayMemberSaturday", kDayMember, 0, "", 0, kSaturday, 40, false, PlayLimitReason::OneCourt},
      {"TimeLimitWins", kDayMember, 2, "10-04-2013", 36, kWednesday, 36, true, PlayLimitReason::TimeLimit},
  };
  for (const Case& c : cases) {
    BookingTerminal b;
    MemberRecord& m = b.Member(7, c.kind);
    m.PlayState = c.playState;
    SetField(m.PlayDate, c.playDate);
    m.PlaySlot = static_cast<int16>(c.playSlot);
    b.LoggedIn(7, kClickPlay);
    // The top slot stays at 16 for every row, because the slot under test is passed to the call
    // itself. The board supplies the date.
    b.Board(c.boardDate, 16, false);
    const PlayLimit limit = CheckPlayNowLimits(b.t(), c.slot);
    EXPECT_EQ(limit.refused, c.refused) << c.name;
    EXPECT_EQ(limit.reason, c.reason) << c.name;
  }
}

}  // namespace
}  // namespace quorim
