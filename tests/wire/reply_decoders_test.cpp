// The server's date-and-time, lock and acknowledgement replies.
#include "wire/reply_decoders.h"
#include "wire/date_time_message.h"

#include <gtest/gtest.h>

#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// The clock is month, day, year, hour, minute and second with two digits each. With the default
// rest, the reply is 1 + 12 + 7 + 4 = 24 characters. The rest is a version letter and two season
// days of three characters each.
std::string TimeReply(const std::string& clock, const std::string& rest = "v090273") {
  return Framed("t" + clock + rest);
}

// The clock stays month first but gains separators and a century: "052107" becomes "05-21-2007"
// and "143005" becomes "14:30:05". The season texts "090" and "273" become numbers.
TEST(DateTimeReply, TakesTheClockVersionAndSeason) {
  std::optional<DateTimeReply> t =
      DecodeDateTimeReply(TimeReply("052107"
                                    "143005"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ClockDate, "05-21-2007");
  EXPECT_EQ(t->ClockTime, "14:30:05");
  EXPECT_EQ(t->ServerVersionLetter, 'v');
  EXPECT_EQ(t->SeasonBeginDay, 90);
  EXPECT_EQ(t->SeasonEndDay, 273);
}

// The six characters are two fields of three, so "  9 12" is "  9" and " 12".
struct SeasonCase {
  const char* name;
  const char* digits;  // positions 15..20
  int16 begin;
  int16 end;
  friend void PrintTo(const SeasonCase& c, std::ostream* os) { *os << c.name; }
};

class SeasonDays : public ::testing::TestWithParam<SeasonCase> {};

// Unlike the clock, the season is read leniently: a bad text gives a number and never rejects the
// reply. The version letter "x" shows that the decoder is not tied to "v".
TEST_P(SeasonDays, AreTheLeadingDecimalNumbers) {
  std::optional<DateTimeReply> t =
      DecodeDateTimeReply(TimeReply("052107143005", std::string("x") + GetParam().digits));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ServerVersionLetter, 'x');
  EXPECT_EQ(t->SeasonBeginDay, GetParam().begin);
  EXPECT_EQ(t->SeasonEndDay, GetParam().end);
}

// Reading skips leading blanks and stops at the first character that is not a digit, so "9ab"
// gives 9 and "12x" gives 12. Without a leading number the day is 0, which a caller can therefore
// receive.
INSTANTIATE_TEST_SUITE_P(Texts, SeasonDays,
                         ::testing::Values(SeasonCase{"LeadingZeros", "001366", 1, 366},
                                           SeasonCase{"LeadingBlanks", "  9 12", 9, 12},
                                           SeasonCase{"TrailingGarbage", "9ab12x", 9, 12},
                                           SeasonCase{"NoNumberIsZero", "abc---", 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Shared by the rejected time replies and the rejected lock replies below.
struct RejectCase {
  const char* name;
  std::string reply;
  friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class DateTimeReplyRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(DateTimeReplyRejected, Whole) { EXPECT_FALSE(DecodeDateTimeReply(GetParam().reply)); }

// Each case departs from a good reply in one respect, and apart from "WrongCrc" the CRC is right.
// "023012" is 30 February 2012: the day is checked against its month, not just against 31. The
// reply of seventeen ends after the clock, with no version letter or season.
INSTANTIATE_TEST_SUITE_P(Replies, DateTimeReplyRejected,
                         ::testing::Values(RejectCase{"WrongCrc", WithWrongCrc(TimeReply("052107143005"))},
                                           RejectCase{"TheShortReplyOfSeventeen", Framed("t052107143005")},
                                           RejectCase{"OtherLetter", Framed("T052107143005v090273")},
                                           RejectCase{"MonthThirteen", TimeReply("132107143005")},
                                           RejectCase{"MonthZero", TimeReply("002107143005")},
                                           RejectCase{"ThirtiethOfFebruary", TimeReply("023012143005")},
                                           RejectCase{"Hour24", TimeReply("052107240000")},
                                           RejectCase{"Minute60", TimeReply("052107146000")},
                                           RejectCase{"BlankInTheDate", TimeReply("05 107143005")},
                                           RejectCase{"LetterInTheTime", TimeReply("05210714300x")}),
                         [](const auto& row) { return std::string(row.param.name); });

// 2012 is a leap year and 2013 is not, so the same day passes once and fails once. The first clock
// also covers the last second of a day.
TEST(DateTimeReply, TheTwentyNinthOfFebruaryOfALeapYear) {
  EXPECT_TRUE(DecodeDateTimeReply(TimeReply("022912235959")));
  EXPECT_FALSE(DecodeDateTimeReply(TimeReply("022913000000")));
}

TEST(LockReply, MarksOrFreesTheMember) {
  // The CRC is written out here instead of coming from Framed, so the test also pins the CRC
  // calculation itself. 000C is member 12; "k" marks the member as in use and "u" frees it.
  std::optional<LockReply> k = DecodeLockReply("k000C615D");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Member, 12);
  EXPECT_TRUE(k->InUse);
  std::optional<LockReply> u = DecodeLockReply("u000CAAAF");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->Member, 12);
  EXPECT_FALSE(u->InUse);
  // 03E9 is 1001, the highest number accepted.
  EXPECT_TRUE(DecodeLockReply(Framed("k03E9"))) << "the spare entry";
}

class LockReplyRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(LockReplyRejected, Whole) { EXPECT_FALSE(DecodeLockReply(GetParam().reply)); }

// "615E" differs from the right CRC in its last digit only. "k0000C" is a character too long
// although its CRC matches, and the capital "K" belongs to the request, not the reply.
INSTANTIATE_TEST_SUITE_P(Replies, LockReplyRejected,
                         ::testing::Values(RejectCase{"WrongCrc", "k000C615E"},
                                           RejectCase{"MemberZero", Framed("k0000")},
                                           RejectCase{"MemberPastTheSpare", Framed("u03EA")},
                                           RejectCase{"NegativeMember", Framed("kFFFF")},
                                           RejectCase{"LongerNumberField", Framed("k0000C")},
                                           RejectCase{"RequestLetter", Framed("K000C")}),
                         [](const auto& row) { return std::string(row.param.name); });

// What lies between letter and CRC is not interpreted. The letters "n", "i" and "r" are accepted
// and "l" is not, even with a right CRC.
TEST(Acknowledgement, AnyLengthWithARightCrc) {
  EXPECT_TRUE(IsAcknowledgement("nOK6437"));
  // Letter, one character and CRC make 6, the shortest text that passes.
  EXPECT_TRUE(IsAcknowledgement(Framed("iX")));
  EXPECT_FALSE(IsAcknowledgement(Framed("i"))) << "fewer than 6 characters";
  EXPECT_TRUE(IsAcknowledgement(Framed("r" + std::string(300, 'x'))));
  EXPECT_FALSE(IsAcknowledgement("nOK6438"));
  EXPECT_FALSE(IsAcknowledgement(Framed("lOK")));
  // Too short to hold a CRC at all; it must be refused without reading past the end.
  EXPECT_FALSE(IsAcknowledgement("n"));
}

}  // namespace
}  // namespace quorim
