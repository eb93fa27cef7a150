// Cutting the requests of other terminals out of one connection's buffer.
#include "wire/request_cutter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/member_record.h"
#include "wire/request_texts.h"
#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// The streams are built with the client's own request functions, so client and server are tested
// against each other. The exact bytes of those requests are pinned in the tests of the request
// texts.
const std::string kL = MemberRequestText(5);
const std::string kK = MemberLockRequestText(5, true);
const std::string kU = MemberLockRequestText(1000, false);
const std::string kD = DayRequestText("04-10-2013");
const std::string kR = ReservationRequestText("10-04-2013", 12, 37, kActionCancel, 2);
const std::string kN = StoreMemberRequestText(7, MemberRecord{}, false);
const std::string kT74 = DateTimeRequestText(true);
// Only the letter and its CRC, 5 characters. With the 74 and the 9 of its neighbours it shows that
// "T" has no fixed length.
const std::string kTShortest = Framed("T");
const std::string kTOther = Framed("T0098");
const std::string kI = EventReportRequestText(5, 7, "10-04-2013", "09:05", "Login without Touchkey", "");
// The extra text makes this report 68 characters long instead of 58, so an event report has a
// minimum length but no fixed one.
const std::string kIExtra = EventReportRequestText(1, 1, "10-04-2013", "01:00", "Backup OK", "extra text");

using Texts = std::vector<std::string>;

struct CutCase {
  const char* name;
  std::string held;
  std::string received;
  Texts requests;
  std::string left;
  friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class CutRequestsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRequestsTest, RequestsAndWhatIsLeft) {
  const CutCase& c = GetParam();
  std::string buffer = c.held;
  // This must run before the next check, because the call itself rewrites the buffer to what is
  // left.
  EXPECT_EQ(CutRequests(buffer, c.received), c.requests);
  EXPECT_EQ(buffer, c.left);
}

// A known letter that starts a damaged or truncated request costs only that request, and cutting
// resumes at the next good one. This holds even when the length is not reached: 40 characters of
// an "N" request and a 9-character "L" make 49 of 168, yet the "L" is cut at once. An unknown
// character clears everything from there on, including whole requests behind it. An event report
// of 13 characters waits despite its right CRC, as its fixed fields are incomplete. An endless "T"
// may fill the buffer exactly to the limit; one character more clears it.
INSTANTIATE_TEST_SUITE_P(
    Streams, CutRequestsTest,
    ::testing::Values(
        CutCase{"OneRequestAlone", "", kL, {kL}, ""},
        CutCase{"EveryKindJoinedInOneArrival",
                "",
                kL + kK + kU + kD + kR + kN + kT74 + kI + kIExtra,
                {kL, kK, kU, kD, kR, kN, kT74, kI, kIExtra},
                ""},
        CutCase{"TheShortestTimeRequestIsFiveCharacters", "", kTShortest + kL, {kTShortest, kL}, ""},
        CutCase{"ATimeRequestOfAnyLengthEndsAtItsCrc",
                "",
                kTOther + kT74 + kTShortest,
                {kTOther, kT74, kTShortest},
                ""},
        CutCase{"APartialRequestWaits", "", kD.substr(0, 9), {}, kD.substr(0, 9)},
        CutCase{"ThePartAfterWholeRequestsWaits", "", kL + kN.substr(0, 100), {kL}, kN.substr(0, 100)},
        CutCase{"ARequestCompletedByTheNextArrival", kR.substr(0, 20), kR.substr(20) + kK, {kR, kK}, ""},
        CutCase{"ATimeRequestBeforeItsCrcWaits", "", kT74.substr(0, 70), {}, kT74.substr(0, 70)},
        CutCase{"AnEventReportShorterThanItsFixedFieldsIsNotCut",
                "",
                Framed("I00010001"),
                {},
                Framed("I00010001")},
        CutCase{"GarbageClearsTheBuffer", "", "xyz" + kL, {}, ""},
        CutCase{"AReplyLetterIsGarbageHere", "", Framed("l0005"), {}, ""},
        CutCase{"GarbageAfterARequestClearsWhatFollows", "", kL + "\r\n" + kK, {kL}, ""},
        CutCase{"ARequestWithAWrongCrcCostsOnlyItself", "", kL + WithWrongCrc(kK) + kU, {kL, kU}, ""},
        CutCase{"ARequestCutShortCostsOnlyItself", "", kD.substr(0, 6) + kK + kU, {kK, kU}, ""},
        CutCase{"ARequestCutShortBeforeTheRestOfTheNextArrival", kR.substr(0, 12), kK, {kK}, ""},
        CutCase{"ALongRequestCutShortDoesNotWaitForItsLength", "", kN.substr(0, 40) + kL, {kL}, ""},
        CutCase{"ATimeRequestCutShortCostsOnlyItself", "", kT74.substr(0, 30) + kL + kK, {kL, kK}, ""},
        CutCase{"AnEventReportCutShortCostsOnlyItself", "", kI.substr(0, 50) + kT74, {kT74}, ""},
        CutCase{"AnEventReportCutShortBeforeAnother", kI.substr(0, 50), kIExtra, {kIExtra}, ""},
        CutCase{
            "ALongerNumberFieldFailsItsCrcAndTheNextIsStillAnswered", "", Framed("L00005") + kK, {kK}, ""},
        CutCase{"ATimeRequestWithoutCrcPastTheLimitIsCleared",
                "",
                "T" + std::string(kConnectionBufferLimit, ' '),
                {},
                ""},
        CutCase{"ATimeRequestWithoutCrcUpToTheLimitWaits",
                "",
                "T" + std::string(kConnectionBufferLimit - 1, ' '),
                {},
                "T" + std::string(kConnectionBufferLimit - 1, ' ')},
        CutCase{"NothingArrivedNothingChanges", "K00", "", {}, "K00"}),
    [](const auto& row) { return std::string(row.param.name); });

// The limit applies to what remains after cutting, not to the size of one arrival. Forty requests
// of 168 characters make 6720.
TEST(CutRequests, ManyWholeRequestsPastTheLimitAreAllCut) {
  std::string stream;
  Texts expected;
  for (int i = 0; i < 40; ++i) {
    // Member numbers run from 1 to 40 and the mark alternates, so no two requests are equal and a
    // lost or swapped one shows.
    std::string n = StoreMemberRequestText(static_cast<int16>(i + 1), MemberRecord{}, i % 2 == 0);
    stream += n;
    expected.push_back(n);
  }
  // Without this the test would pass without testing anything if the limit were raised above the
  // stream's size.
  ASSERT_GT(stream.size(), kConnectionBufferLimit);
  std::string buffer;
  EXPECT_EQ(CutRequests(buffer, stream), expected);
  EXPECT_TRUE(buffer.empty());
}

// After each character the cutter must decide whether a request has ended. That is hardest for "T"
// and "I", which have no fixed length, so both are mixed with requests of fixed length.
TEST(CutRequests, AStreamFedByteByByteGivesTheSameRequests) {
  std::string stream = kT74 + kL + kI + kN + kTShortest + kD;
  std::string buffer;
  Texts cut;
  for (char c : stream) {
    // The view covers just this one character and ends with the call; the unfinished request has
    // to live on in the buffer.
    Texts got = CutRequests(buffer, std::string_view(&c, 1));
    cut.insert(cut.end(), got.begin(), got.end());
  }
  EXPECT_EQ(cut, (Texts{kT74, kL, kI, kN, kTShortest, kD}));
  EXPECT_TRUE(buffer.empty());
}

// The terminal's own event reports must never be cut short by a chance CRC
// inside them: every level, member and message the terminal logs.
TEST(CutRequests, EveryEventReportOfTheTerminalIsCutWhole) {
  // Six messages, ten levels and 1002 numbers give 60120 requests. The CRC depends on the content,
  // so a few samples would prove little. A new message logged by the terminal needs adding here.
  for (const char* message : {"Login without Touchkey", "Login with Touchkey", "Backup OK", "Backup FAILURE",
                              "Restore OK", "Restore FAILED"}) {
    for (int level = 0; level <= 9; ++level) {
      for (int number = 0; number <= 1001; ++number) {
        std::string request = EventReportRequestText(static_cast<int16>(level), static_cast<int16>(number),
                                                     "10-04-2013", "09:05", message, "");
        std::string buffer;
        Texts cut = CutRequests(buffer, request);
        // ASSERT ends the test at the first mismatch, so a broken cutter reports one combination
        // instead of thousands.
        ASSERT_EQ(cut, Texts{request}) << message << " level " << level << " number " << number;
      }
    }
  }
}

}  // namespace
}  // namespace quorim
