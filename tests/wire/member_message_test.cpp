// The 168-character member message of "N", "l" and "m".
#include "wire/member_message.h"

#include <gtest/gtest.h>

#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// These 29 characters fill positions 136 to 164 of the message. HandRecord adds a 30th, which has
// no position there.
const std::string kSpare29 = "spare text of 29 characters..";

// A record of member 513 and its message, written by hand position by position.
MemberRecord HandRecord() {
  MemberRecord m;
  m.Name = "Jan Peeters     ";
  // The explicit length 6 is needed because the bytes contain zeros: built from the bare literal,
  // the string would end after the second byte. Ten blanks then fill the field to 16.
  m.TouchId = std::string("\x4A\x33\x00\x00\x0C\xFE", 6) + std::string(10, ' ');
  m.SpareNumber = -7;
  m.TurnLimit = 12;
  m.TurnsUsed = 3;
  m.PlayDays = 0x41;
  m.ValidFrom = "01-09-2012";
  m.ValidUntil = "31-08-2013";
  m.Kind = 3;
  m.HasReservation = 1;
  m.ReservationDate = "10-04-2013";
  m.ReservationSlot = 37;
  m.ReservationCourt = 4;
  m.SecretCode = "1234 ";
  m.TouchRequired = 1;
  m.FixedDay = 4;
  m.FixedSlot = 38;
  m.PlayDate = "09-04-2013";
  m.PlaySlot = 36;
  m.PlayState = 2;
  // "Z" is the 30th character. It appears nowhere in HandBody, so an encoder that sent it would
  // fail the comparison.
  m.SpareText = kSpare29 + "Z";
  return m;
}

// The expected text without its CRC, spelled out instead of computed from HandRecord, so that a
// mistake in the encoder cannot repeat itself here. A value changed in HandRecord must be changed
// here too. The trailing numbers are positions counted from 1.
std::string HandBody(char letter, const std::string& number, char mark) {
  std::string m(1, letter);
  m += number;                                                             // 2
  m += "Jan Peeters     ";                                                 // 6
  m += std::string("\x4A\x33\x00\x00\x0C\xFE", 6) + std::string(10, ' ');  // 22
  // Numbers travel as four hexadecimal digits in two's complement: -7 becomes FFF9, 12 becomes
  // 000C.
  m += "FFF9"
       "000C"
       "0003"
       "0041";  // 38..53
  m += "01-09-2012"
       "31-08-2013";  // 54, 64
  m += "0003"
       "0001";        // 74, 78
  m += "10-04-2013";  // 82
  m += "0025"
       "0004";   // 92, 96
  m += "1234 ";  // 100
  m += "0001"
       "0004"
       "0026";        // 105..116
  m += "09-04-2013";  // 117
  m += "0024"
       "0002";    // 127, 131
  m += mark;      // 135
  m += kSpare29;  // 136
  return m;
}

// Checks the fixture itself before the other tests lean on it. Offsets count from 0, so position
// 100 is offset 99. The 164 characters and the 4 of the CRC make 168.
TEST(MemberMessage, HandMadeFixtureHasTheLayoutsPositions) {
  std::string body = HandBody('l', "0201", 'L');
  ASSERT_EQ(body.size(), 164u);
  EXPECT_EQ(body.substr(99, 5), "1234 ");  // position 100
  EXPECT_EQ(body[134], 'L');               // position 135
  EXPECT_EQ(body.substr(135), kSpare29);   // positions 136..164
}

TEST(MemberMessage, EncodesEveryFieldAtItsPosition) {
  // Member 513 is 2 * 256 + 1, hence "0201". The flag alone decides the mark: "L" for true, "U"
  // for false.
  EXPECT_EQ(EncodeMemberMessage('l', 513, HandRecord(), true), Framed(HandBody('l', "0201", 'L')));
  EXPECT_EQ(EncodeMemberMessage('N', 513, HandRecord(), false), Framed(HandBody('N', "0201", 'U')));
}

// A name of 23 characters is cut to 16 and a code of one is padded to 5. TouchRequired at position
// 105 lies behind both, so it would move if either kept its own width.
TEST(MemberMessage, TextsOfTheWrongWidthKeepTheLayout) {
  MemberRecord m = HandRecord();
  m.Name = "Alexander Vandenbroucke";
  m.SecretCode = "9";
  std::string text = EncodeMemberMessage('m', 513, m, false);
  ASSERT_EQ(text.size(), kMemberMessageLength);
  EXPECT_EQ(text.substr(5, 16), "Alexander Vanden");
  EXPECT_EQ(text.substr(99, 5), "9    ");
  EXPECT_EQ(text.substr(104, 4), "0001");
}

TEST(MemberMessage, DecodesEveryFieldAndTheMarkApart) {
  std::optional<MemberMessage> m = DecodeMemberMessage(Framed(HandBody('l', "0201", 'L')));
  // Ends the test here on a rejected message, since reading through an empty optional is
  // undefined.
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Letter, 'l');
  EXPECT_EQ(m->Number, 513);
  EXPECT_TRUE(m->InUse);
  MemberRecord expected = HandRecord();
  // The 30th character did not travel, so the decoder supplies a blank where HandRecord has "Z".
  expected.SpareText = kSpare29 + " ";
  EXPECT_EQ(m->Record, expected);

  m = DecodeMemberMessage(Framed(HandBody('m', "0201", 'U')));
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->InUse);
  // Anything but "L" frees the member.
  m = DecodeMemberMessage(Framed(HandBody('m', "0201", 'x')));
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->InUse);
}

TEST(MemberMessage, TheMarkNeverShiftsSpareTextAndItsLastCharacterStays) {
  MemberRecord stored = HandRecord();
  // The dashes must be replaced by the received 29 characters while "Q", which no message can
  // carry, must outlast the merge.
  stored.SpareText = std::string(29, '-') + "Q";
  std::optional<MemberMessage> m = DecodeMemberMessage(Framed(HandBody('l', "0201", 'L')));
  ASSERT_TRUE(m);
  MergeReceivedMember(m->Record, stored);
  EXPECT_EQ(stored.SpareText, kSpare29 + "Q");
  EXPECT_EQ(stored.Name, "Jan Peeters     ");
  EXPECT_EQ(stored.PlayState, 2);
}

// Each trip starts from the result of the one before, so even a small loss would show. Three
// records, two marks and 50 trips give 300 round trips.
TEST(MemberMessage, ARecordSurvivesManyRoundTripsUnchanged) {
  MemberRecord odd = HandRecord();
  // Zero, control and high bytes must come back as they were. The length 10 keeps the leading
  // zero, and six more zeros fill the 16.
  odd.Name = std::string("\0\xFF\xE9 name\x80\x01", 10) + std::string(6, '\0');
  odd.SpareText = std::string("\0L", 2) + std::string(27, '\xA0') + "\x7F";
  odd.TurnLimit = -1;
  // The ends of the 16-bit range, sent as 8000 and 7FFF.
  odd.PlaySlot = -32768;
  odd.FixedSlot = 32767;
  for (const MemberRecord& original : {HandRecord(), odd, MemberRecord{}}) {
    for (bool inUse : {true, false}) {
      MemberRecord stored = original;
      for (int trip = 0; trip < 50; ++trip) {
        std::optional<MemberMessage> m = DecodeMemberMessage(EncodeMemberMessage('m', 1001, stored, inUse));
        ASSERT_TRUE(m);
        ASSERT_EQ(m->Number, 1001);
        ASSERT_EQ(m->InUse, inUse);
        MergeReceivedMember(m->Record, stored);
      }
      EXPECT_EQ(stored, original) << "in use " << inUse;
    }
  }
}

struct RejectCase {
  const char* name;
  std::string message;
  // GoogleTest prints the parameter through this function, so a failure shows the case's name
  // instead of a dump of the object's bytes.
  friend void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }
};

class MemberMessageRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(MemberMessageRejected, Whole) { EXPECT_FALSE(DecodeMemberMessage(GetParam().message)); }

// Apart from "WrongCrc" and "Empty", the cases pass through Framed, so the CRC is not what rejects
// them. 03EA is 1002, one past the highest accepted number, and FFFF reads as -1. The names become
// test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Messages, MemberMessageRejected,
    ::testing::Values(RejectCase{"MemberZero", Framed(HandBody('l', "0000", 'U'))},
                      RejectCase{"MemberPastTheSpare", Framed(HandBody('l', "03EA", 'U'))},
                      RejectCase{"NegativeMember", Framed(HandBody('l', "FFFF", 'U'))},
                      RejectCase{"WrongCrc", WithWrongCrc(Framed(HandBody('l', "0201", 'U')))},
                      RejectCase{"OneCharacterShort", Framed(HandBody('l', "0201", 'U').substr(1))},
                      RejectCase{"OneCharacterLong", Framed(HandBody('l', "0201", 'U') + " ")},
                      RejectCase{"Empty", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// The two ends of the accepted range, 1 and 1001 (03E9).
TEST(MemberMessage, TheSpareAndTheFirstMemberAreAccepted) {
  EXPECT_TRUE(DecodeMemberMessage(Framed(HandBody('l', "0001", 'U'))));
  EXPECT_TRUE(DecodeMemberMessage(Framed(HandBody('l', "03E9", 'U'))));
  EXPECT_TRUE(DecodeMemberMessage(Framed(HandBody('l', "03e9", 'U')))) << "lower-case digits";
}

}  // namespace
}  // namespace quorim
