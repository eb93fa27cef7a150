// Cutting the server's replies and pushes out of the client's receive stream.
#include "wire/reply_cutter.h"
#include "wire/date_time_message.h"

#include <gtest/gtest.h>

#include <vector>

#include "wire/wire_bytes.h"

namespace quorim {
namespace {

using testing::Framed;
using testing::WithWrongCrc;

// A message of the letter and length whose body is filled with a tag, so that
// two messages of one letter differ.
std::string Message(char letter, std::size_t length, char tag = '0') {
  // The length is that of the whole message: one letter, length - 5 tags and four characters of
  // CRC. For 168 that is 163 tags. It must be at least 5, or the unsigned subtraction wraps
  // around.
  return Framed(std::string(1, letter) + std::string(length - 5, tag));
}

const std::string kPushM = Message('m', 168);
const std::string kPushE = Message('e', 1925);
// The tag "1" sets this reply apart from the one tagged "2" in the case where two awaited replies
// arrive together.
const std::string kReplyL = Message('l', 168, '1');
const std::string kReplyT = Message('t', 24);
// Stands for a client that waits for nothing; pushes must still be cut then.
constexpr ExpectedReply kNone{};

// One call of CutReplies: the buffer and arrival going in, then the result and the buffer coming
// out.
struct CutCase {
  const char* name;
  std::string held;      // in the buffer before the arrival
  std::string received;  // the arrival
  ExpectedReply expected;
  std::vector<std::string> pushes;
  bool replyComplete;
  std::string reply;
  std::string left;  // the buffer afterwards
  friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class CutRepliesTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRepliesTest, PushesReplyAndWhatIsLeft) {
  const CutCase& c = GetParam();
  // A copy, because CutReplies changes the buffer in place and the test parameter is const. What
  // is left in it is checked after the call.
  std::string buffer = c.held;
  CutReplyResult r = CutReplies(buffer, c.received, c.expected);
  EXPECT_EQ(r.Pushes, c.pushes);
  EXPECT_EQ(r.ReplyComplete, c.replyComplete);
  EXPECT_EQ(r.Reply, c.reply);
  EXPECT_EQ(buffer, c.left);
  // The expected flag is worked out from the expected pushes: it is set exactly when one of them
  // is an "e" message. The cases therefore need no field for it.
  bool dayPushed = false;
  for (const std::string& p : c.pushes) dayPushed = dayPushed || p[0] == 'e';
  EXPECT_EQ(r.DayPushed, dayPushed);
}

// The length of a reply can depend on what is awaited: "t" is 17 characters when unawaited but 24
// when awaited, and "n" is known, with 7 characters, only while awaited. An unknown first
// character drops the rest of the buffer, even whole messages behind it, whereas a wrong CRC costs
// only that message. A damaged awaited reply still sets ReplyComplete but leaves Reply empty, so a
// caller must look at both. An incomplete message stays in the buffer whether awaited or not, such
// as 1000 characters of a 1925-character reply.
INSTANTIATE_TEST_SUITE_P(
    Streams, CutRepliesTest,
    ::testing::Values(
        CutCase{"APushThenHalfTheAwaitedReplyKeepsTheHalf",
                "",
                kPushE + kReplyL.substr(0, 84),
                kMemberReply,
                {kPushE},
                false,
                "",
                kReplyL.substr(0, 84)},
        CutCase{"TheAwaitedReplyThenAPushGivesBoth",
                "",
                kReplyL + kPushM,
                kMemberReply,
                {kPushM},
                true,
                kReplyL,
                ""},
        CutCase{"TheSecondHalfCompletesTheReply",
                kReplyL.substr(0, 100),
                kReplyL.substr(100),
                kMemberReply,
                {},
                true,
                kReplyL,
                ""},
        CutCase{"AnUnknownFirstCharacterEmptiesTheBuffer", "", "x" + kPushM, kNone, {}, false, "", ""},
        CutCase{"AnUnknownCharacterAfterAPushDropsOnlyWhatFollows",
                "",
                kPushM + "x" + kPushM,
                kNone,
                {kPushM},
                false,
                "",
                ""},
        CutCase{"AnUnknownCharacterAlsoDropsTheHalfReplyAfterIt",
                kPushM.substr(0, 100),
                kPushM.substr(100) + "?" + kReplyL.substr(0, 50),
                kMemberReply,
                {kPushM},
                false,
                "",
                ""},
        CutCase{"AnUnawaitedMemberReplyIsIgnored", "", kReplyL, kNone, {}, false, "", ""},
        CutCase{"UnawaitedDayLockAndShortTimeRepliesAreIgnored",
                "",
                Message('d', 1925) + Message('k', 9) + Message('u', 9) + Message('t', 17) + kPushM,
                kNone,
                {kPushM},
                false,
                "",
                ""},
        CutCase{"AnUnawaitedReplyAlsoWaitsForItsEnd",
                "",
                Message('d', 1925).substr(0, 1000),
                kNone,
                {},
                false,
                "",
                Message('d', 1925).substr(0, 1000)},
        CutCase{"APushWithAWrongCrcIsDroppedAndTheStreamGoesOn",
                "",
                WithWrongCrc(kPushM) + kPushE,
                kNone,
                {kPushE},
                false,
                "",
                ""},
        CutCase{"ADamagedAwaitedReplyEndsTheWaitEmpty",
                "",
                WithWrongCrc(kReplyT),
                kDateTimeReply,
                {},
                true,
                "",
                ""},
        CutCase{"TheAwaitedTimeReplyIs24CharactersNot17", "", kReplyT, kDateTimeReply, {}, true, kReplyT, ""},
        CutCase{"OfTwoAwaitedRepliesTheLaterCounts",
                "",
                Message('l', 168, '2') + kReplyL,
                kMemberReply,
                {},
                true,
                kReplyL,
                ""},
        CutCase{"AnUnawaitedAcknowledgementEmptiesTheBuffer",
                "",
                Message('n', 7) + kPushM,
                kNone,
                {},
                false,
                "",
                ""},
        CutCase{"AnAwaitedAcknowledgementIsSevenCharacters",
                "",
                Message('n', 7) + kPushM,
                kStoreMemberReply,
                {kPushM},
                true,
                Message('n', 7),
                ""},
        CutCase{"PushesKeepTheirOrder",
                "",
                kPushE + kPushM + kPushE,
                kNone,
                {kPushE, kPushM, kPushE},
                false,
                "",
                ""},
        CutCase{"NothingArrivedNothingChanges",
                kPushM.substr(0, 3),
                "",
                kNone,
                {},
                false,
                "",
                kPushM.substr(0, 3)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CutReplies, AnArrivalUpToTheLimitIsCut) {
  std::string stream;
  while (stream.size() + kPushE.size() <= kReceiveBufferLimit) stream += kPushE;
  // Taken before the partial push is added, so it counts only the pushes that must come out.
  std::size_t whole = stream.size() / kPushE.size();
  // Tops the stream up to exactly the limit with the head of one more push.
  stream += kPushE.substr(0, kReceiveBufferLimit - stream.size());
  ASSERT_EQ(stream.size(), kReceiveBufferLimit);
  std::string buffer;
  CutReplyResult r = CutReplies(buffer, stream, kNone);
  EXPECT_EQ(r.Pushes.size(), whole);
  // Compares against a prefix of the buffer's own size, which an empty buffer would also match.
  // The next check rules that out.
  EXPECT_EQ(buffer, kPushE.substr(0, buffer.size()));
  EXPECT_FALSE(buffer.empty());
}

// One read of more than the buffer holds loses nothing whole: the pushes and
// the awaited reply in it are cut, only the rest is bounded.
TEST(CutReplies, AnArrivalPastTheLimitIsCutWhole) {
  // The first push is split, 1000 characters held and 925 arriving, so the cutter must join the
  // old buffer to the new data before it cuts.
  std::string held = kPushE.substr(0, 1000);
  std::string stream = kPushE.substr(1000);
  // Starts with the split push, which is complete once the arrival is joined on.
  std::vector<std::string> pushes{kPushE};
  // Runs until the arrival alone exceeds the limit, whatever the limit is.
  while (stream.size() <= kReceiveBufferLimit) {
    stream += kPushE;
    pushes.push_back(kPushE);
  }
  // The awaited reply sits behind more data than the limit allows. Bounding the buffer before
  // cutting would lose it.
  stream += kReplyL + kPushM.substr(0, 10);
  CutReplyResult r = CutReplies(held, stream, kMemberReply);
  EXPECT_EQ(r.Pushes, pushes);
  EXPECT_TRUE(r.ReplyComplete);
  EXPECT_EQ(r.Reply, kReplyL);
  // Only the ten characters of the unfinished push may remain.
  EXPECT_EQ(held, kPushM.substr(0, 10));
}

// Message boundaries must not depend on how the stream is split into reads. Here each call adds
// one character, so nearly every call finds an unfinished message and has to leave it in the
// buffer.
TEST(CutReplies, AStreamFedByteByByteGivesTheSameMessages) {
  std::string stream = kPushM + kReplyL + kPushE + kReplyL.substr(0, 7);
  std::string buffer;
  std::vector<std::string> pushes;
  int complete = 0;
  for (char c : stream) {
    // The view points at the loop variable and is valid only for this call, so the cutter has to
    // copy the character into the buffer.
    CutReplyResult r = CutReplies(buffer, std::string_view(&c, 1), kMemberReply);
    pushes.insert(pushes.end(), r.Pushes.begin(), r.Pushes.end());
    if (r.ReplyComplete) {
      ++complete;
      EXPECT_EQ(r.Reply, kReplyL);
    }
  }
  EXPECT_EQ(pushes, (std::vector<std::string>{kPushM, kPushE}));
  // The same reply is awaited to the end, yet the seven characters of the second one must not
  // count as complete.
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(buffer, kReplyL.substr(0, 7));
}

}  // namespace
}  // namespace quorim
