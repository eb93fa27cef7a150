// What the serving side reads from other terminals' requests and what it
// answers; each answer is read back with the client's own decoders.
#include <gtest/gtest.h>

#include "wire/date_time_message.h"
#include "wire/day_message.h"
#include "wire/member_message.h"
#include "wire/reply_decoders.h"
#include "wire/request_texts.h"
#include "wire/served_requests.h"
#include "wire/serving_replies.h"
#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// The expected result is an optional, so a row holding std::nullopt demands that the request be
// refused, while a number demands that exact member.
struct MemberCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in a
  // failure; without it the report would dump the raw bytes of the struct.
  std::string request;
  std::optional<int16> member;
  friend void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }
};

class RequestedMemberTest : public ::testing::TestWithParam<MemberCase> {};

// Comparing two optionals covers both outcomes in one check: empty equals only empty, so a refused
// request can't pass for member 0.
TEST_P(RequestedMemberTest, Number) { EXPECT_EQ(RequestedMember(GetParam().request), GetParam().member); }

// The rows fix the accepted range at 1 to 1000, with 0 and 1001 just outside it. FFFF is -1 when
// read as a signed 16-bit number. The names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestedMemberTest,
    ::testing::Values(MemberCase{"MemberOfAFetch", MemberRequestText(5), 5},
                      MemberCase{"MemberOfALock", MemberLockRequestText(1000, true), 1000},
                      MemberCase{"MemberOfAnUnlock", MemberLockRequestText(1, false), 1},
                      MemberCase{"MemberZeroIsNone", MemberRequestText(0), std::nullopt},
                      MemberCase{"TheSpareIsNoMemberOfTheFile", MemberLockRequestText(1001, true),
                                 std::nullopt},
                      MemberCase{"ANegativeNumberIsNone", Framed("UFFFF"), std::nullopt},
                      MemberCase{"AWrongCrcIsNone", WithWrongCrc(MemberRequestText(5)), std::nullopt},
                      MemberCase{"ADayRequestHasNoMember", DayRequestText("04-10-2013"), std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RequestedDay, OnlyARealMonthFirstDate) {
  EXPECT_EQ(RequestedDay(DayRequestText("04-10-2013")), "04-10-2013");
  EXPECT_EQ(RequestedDay(DayRequestText("02-29-2012")), "02-29-2012");
  // Each bad date is still ten characters long, the one with a single-digit month being padded by
  // a trailing space, so none can be refused for its length alone. 02-30 needs a check against the
  // month's length, just as 02-29-2012 above needs the leap year rule.
  for (const char* bad :
       {"13-10-2013", "00-10-2013", "02-30-2013", "04-00-2013", "04/10/2013", "4-10-2013 ", "10-04-20x3"}) {
    EXPECT_FALSE(RequestedDay(DayRequestText(bad))) << bad;
  }
  // This date is accepted above, so only the changed CRC digit can cause the refusal.
  EXPECT_FALSE(RequestedDay(WithWrongCrc(DayRequestText("04-10-2013"))));
}

TEST(DateTimeRequest, TheClientModeRequestWantsTheFullReply) {
  EXPECT_TRUE(WantsFullDateTimeReply(DateTimeRequestText(true)));
  // The bare letter has a right CRC, so it is the absent fields that rule out the full reply here.
  EXPECT_FALSE(WantsFullDateTimeReply(Framed("T")));
  EXPECT_FALSE(WantsFullDateTimeReply(WithWrongCrc(DateTimeRequestText(false))));
  std::optional<DateTimeRequest> t = DecodeDateTimeRequest(DateTimeRequestText(false));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ClientVersion, "0098");
  EXPECT_EQ(t->TerminalKind, '2');
  EXPECT_EQ(DecodeDateTimeRequest(DateTimeRequestText(true))->TerminalKind, '8');
}

TEST(ReservationRequest, ReadsWhatTheClientSent) {
  // The four numbers all differ (12, 37, 10, 2), so fields decoded in the wrong order would show.
  std::optional<ReservationRequest> r =
      DecodeReservationRequest(ReservationRequestText("10-04-2013", 12, 37, kActionCancel, 2));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DayFirst, "10-04-2013");
  EXPECT_EQ(r->Member, 12);
  EXPECT_EQ(r->Slot, 37);
  EXPECT_EQ(r->Action, 10);
  EXPECT_EQ(r->Court, 2);
  struct Bad {
    const char* name;
    int16 member, slot, action, court;
  };
  // Each row spoils one field and keeps the others in range, so a refusal points to that field's
  // own check.
  for (const Bad& b :
       {Bad{"member 0", 0, 1, 0, 0}, Bad{"member 1001", 1001, 1, 0, 0}, Bad{"slot 48", 1, 48, 0, 0},
        Bad{"slot -1", 1, -1, 0, 0}, Bad{"court 4", 1, 1, 0, 4}, Bad{"court -1", 1, 1, 0, -1},
        Bad{"action 4", 1, 1, 4, 0}, Bad{"action 12", 1, 1, 12, 0}}) {
    EXPECT_FALSE(
        DecodeReservationRequest(ReservationRequestText("10-04-2013", b.member, b.slot, b.action, b.court)))
        << b.name;
  }
  // Member 1000, slot 47 and court 3 are the highest accepted values, tried here together with
  // every action the loop lists.
  for (int16 action :
       {kActionOrdinary, kActionFixedHour, kActionLesson, kActionEvent, kActionCancel, kActionRelease}) {
    EXPECT_TRUE(DecodeReservationRequest(ReservationRequestText("10-04-2013", 1000, 47, action, 3)));
  }
}

// Each date and time part takes two digits, zero-padded, in the order month, day, year, hour,
// minute, second: 21 May 2007, 09:03:07 gives 052107090307. The full reply adds a letter and two
// three-digit day numbers, so its length is 1 + 12 + 1 + 6 + 4 CRC digits = 24.
TEST(ServingReplies, DateAndTimeDigits) {
  DateTimeParts now{2007, 5, 21, 9, 3, 7};
  EXPECT_EQ(ShortDateTimeReplyText(now), Framed("t052107090307"));
  EXPECT_EQ(DateTimeReplyText(now, 'v', 90, 273), Framed("t052107090307v090273"));
  EXPECT_EQ(DateTimeReplyText(now, 'x', 1, 0), Framed("t052107090307x001000"));
  // Out-of-range values keep the width the client cuts by.
  EXPECT_EQ(DateTimeReplyText(now, 'v', -5, 1200).size(), 24u);
}

TEST(ServingReplies, TheClientReadsTheFullDateAndTimeReply) {
  // The year travels as 13 only, so the expected 2013 also checks that the decoder restores the
  // century.
  std::optional<DateTimeReply> t =
      DecodeDateTimeReply(DateTimeReplyText({2013, 4, 10, 23, 59, 58}, 'v', 90, 273));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ClockDate, "04-10-2013");
  EXPECT_EQ(t->ClockTime, "23:59:58");
  EXPECT_EQ(t->ServerVersionLetter, 'v');
  EXPECT_EQ(t->SeasonBeginDay, 90);
  EXPECT_EQ(t->SeasonEndDay, 273);
}

TEST(ServingReplies, LockRepliesFollowTheRequestLetter) {
  // Member 12 is sent as hexadecimal 000C. The CRC covers the letter too, which is why the two
  // replies end differently. Spelling out the whole text catches a fault that encoder and decoder
  // share.
  EXPECT_EQ(LockReplyText(12, true), "k000C615D");
  EXPECT_EQ(LockReplyText(12, false), "u000CAAAF");
  std::optional<LockReply> k = DecodeLockReply(LockReplyText(1000, true));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Member, 1000);
  EXPECT_TRUE(k->InUse);
}

TEST(ServingReplies, AcknowledgementsAreSevenCharacters) {
  // One letter, OK and four CRC digits make the seven characters.
  EXPECT_EQ(StoreMemberAckText(), "nOK6437");
  EXPECT_EQ(EventReportAckText(), "iOKE1A7");
  EXPECT_TRUE(IsAcknowledgement(StoreMemberAckText()));
  EXPECT_TRUE(IsAcknowledgement(EventReportAckText()));
}

TEST(ServingReplies, MemberAndDayMessagesCarryTheirLetters) {
  MemberRecord m;
  SetField(m.Name, "Ann");
  m.Kind = 4;
  // The same record and number go through both the reply and the push; the letter tells them
  // apart, and the opposite in-use flags show that the flag is really carried.
  std::optional<MemberMessage> l = DecodeMemberMessage(MemberReplyText(5, m, true));
  ASSERT_TRUE(l);
  EXPECT_EQ(l->Letter, 'l');
  EXPECT_EQ(l->Number, 5);
  EXPECT_TRUE(l->InUse);
  EXPECT_EQ(l->Record.Kind, 4);
  std::optional<MemberMessage> pushed = DecodeMemberMessage(MemberPushText(5, m, false));
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->Letter, 'm');
  EXPECT_FALSE(pushed->InUse);

  DayBoard day;
  // 321 doesn't fit in one byte, so losing the high part of a player number would show after
  // decoding.
  day[10].Players[4] = 321;
  day[10].Status[1] = 132;
  std::string d = DayReplyText(day);
  std::string e = DayPushText(day);
  EXPECT_EQ(d[0], 'd');
  EXPECT_EQ(e[0], 'e');
  // The comparison skips the letter and stops before the CRC, which must differ because it covers
  // the letter.
  EXPECT_EQ(d.substr(1, 1920), e.substr(1, 1920));
  DayBoard received;
  ASSERT_TRUE(MergeDayMessage(e, received));
  EXPECT_EQ(received[10].Players[4], 321);
  EXPECT_EQ(received[10].Status[1], 132);
}

}  // namespace
}  // namespace quorim
