// The exact bytes of the seven client requests.
#include "wire/request_texts.h"

#include <gtest/gtest.h>

#include "wire/member_message.h"
#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;

// The request as built and the bytes it must have. Both are plain texts, so one comparison serves
// the differing builders.
struct RequestCase {
  const char* name;
  std::string sent;
  std::string expected;
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class RequestBytes : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestBytes, Exactly) { EXPECT_EQ(GetParam().sent, GetParam().expected); }

// Its first 30 characters end in "at cour", so the cut falls inside a word and not at a blank that
// padding could imitate.
const std::string kForty = "Login without Touchkey at court number 4";  // 40 characters

// The first six cases spell out the CRC and so pin its calculation; the others leave it to Framed
// and pin only the fields. Numbers are four hexadecimal digits: member 1000 is 03E8, slot 37 is
// 0025, action 10 is 000A. A negative level is the exception: -1 takes eight digits, which moves
// the fields behind it by four. That case also shows that an event report sends date and time as
// given: empty ones take no room, while the empty message still becomes 30 blanks.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestBytes,
    ::testing::Values(RequestCase{"DateTimeWithManagementIsKind8", DateTimeRequestText(true),
                                  "T00988" + std::string(64, ' ') + "10F0"},
                      RequestCase{"DateTimeWithoutManagementIsKind2", DateTimeRequestText(false),
                                  "T00982" + std::string(64, ' ') + "146D"},
                      RequestCase{"UnlockOfMemberAThousand", MemberLockRequestText(1000, false), "U03E8C31B"},
                      RequestCase{"LockOfMemberAThousand", MemberLockRequestText(1000, true), "K03E808E9"},
                      RequestCase{"MemberOne", MemberRequestText(1), "L000150E8"},
                      RequestCase{"DayIsMonthFirst", DayRequestText("04-10-2013"), "D04-10-20132EF6"},
                      RequestCase{"CancelCarriesAction10AndTheCourtIndex",
                                  ReservationRequestText("10-04-2013", 12, 37, kActionCancel, 2),
                                  Framed("R10-04-2013"
                                         "000C"
                                         "0025"
                                         "000A"
                                         "0002")},
                      RequestCase{"OrdinaryBooking", ReservationRequestText("10-04-2013", 1000, 0, 0, 0),
                                  Framed("R10-04-2013"
                                         "03E8"
                                         "0000"
                                         "0000"
                                         "0000")},
                      RequestCase{"EventReportCutsAFortyCharacterMessageToThirty",
                                  EventReportRequestText(5, 7, "10-04-2013", "09:05", kForty, ""),
                                  Framed("I"
                                         "0005"
                                         "0007"
                                         "10-04-2013"
                                         "09:05" +
                                         kForty.substr(0, 30))},
                      RequestCase{"EventReportPadsAThreeCharacterMessageWith27Blanks",
                                  EventReportRequestText(1, 1, "10-04-2013", "01:00", "abc", ""),
                                  Framed("I"
                                         "0001"
                                         "0001"
                                         "10-04-2013"
                                         "01:00"
                                         "abc" +
                                         std::string(27, ' '))},
                      RequestCase{"EventReportWithAnEmptyMessageIsThirtyBlanks",
                                  EventReportRequestText(1, 1, "10-04-2013", "01:00", "", ""),
                                  Framed("I"
                                         "0001"
                                         "0001"
                                         "10-04-2013"
                                         "01:00" +
                                         std::string(30, ' '))},
                      RequestCase{"EventReportAppendsAnExtraText",
                                  EventReportRequestText(1, 1, "10-04-2013", "01:00", "abc", "extra"),
                                  Framed("I"
                                         "0001"
                                         "0001"
                                         "10-04-2013"
                                         "01:00"
                                         "abc" +
                                         std::string(27, ' ') + "extra")},
                      RequestCase{"EventReportNegativeLevelIsEightDigits",
                                  EventReportRequestText(-1, 1, "", "", "", ""),
                                  Framed("I"
                                         "FFFFFFFF"
                                         "0001" +
                                         std::string(30, ' '))}),
    [](const auto& row) { return std::string(row.param.name); });

// A changed length here would break the cutting of requests on the other side, so the totals are
// stated as plain numbers.
TEST(RequestBytes, LengthsTheServerCutsBy) {
  EXPECT_EQ(DateTimeRequestText(true).size(), 74u);
  // One letter, a date of 10, four numbers of 4 and a CRC of 4 make 31.
  EXPECT_EQ(ReservationRequestText("10-04-2013", 1, 2, 3, 0).size(), 31u);
  // "10-04-13" has 8 characters. The padding to 10 keeps the four numbers behind it in place.
  EXPECT_EQ(ReservationRequestText("10-04-13", 1, 2, 3, 0).size(), 31u) << "a short date is padded";
  EXPECT_EQ(DayRequestText("04-10-2013").size(), 15u);
  // Letter, four digits and CRC: 1 + 4 + 4 = 9, the same for member 1 as for member 1000.
  EXPECT_EQ(MemberLockRequestText(1, true).size(), 9u);
  EXPECT_EQ(MemberRequestText(1000).size(), 9u);
  // 43 is the letter, two numbers of 4, the message of 30 and the CRC of 4. Date and time add 10
  // and 5, giving 58.
  EXPECT_EQ(EventReportRequestText(5, 7, "10-04-2013", "09:05", "x", "").size(), 43u + 10 + 5);
}

// The request and the member message share one layout. Comparing with the encoder alone would miss
// a mistake common to both, so the start, the mark and the length are also checked against fixed
// values.
TEST(RequestBytes, StoreMemberIsTheMemberMessageWithLetterN) {
  MemberRecord m;
  // A short name, so the record goes in with a text much shorter than the 16 characters the
  // message reserves.
  SetField(m.Name, "Ann");
  m.Kind = 3;
  std::string sent = StoreMemberRequestText(42, m, true);
  EXPECT_EQ(sent, EncodeMemberMessage('N', 42, m, true));
  // Member 42 is 2 * 16 + 10, hence "002A".
  EXPECT_EQ(sent.substr(0, 5), "N002A");
  // Offset 134 is position 135, the mark, which is "L" because the last argument is true.
  EXPECT_EQ(sent[134], 'L');
  EXPECT_EQ(sent.size(), 168u);
}

}  // namespace
}  // namespace quorim
