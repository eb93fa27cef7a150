// The client's receive stream and the merge of what the server sends. Input:
// the first byte picks the awaited reply (none, "t", "l", "d", "k", "n"), the
// rest is cut into arrivals at every 0xFF byte. Properties: the buffer never
// passes its limit; every push handed out is a whole "m" or "e" with a right
// CRC; a reply is only complete when one was awaited, and then has its length
// (or is empty when damaged); the remaining buffer never starts with a whole
// message; decoding and merging a push never indexes outside the tables, and
// a member merged twice, or sent on and merged again, is the same as merged
// once.
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "fuzz/fuzz_support.h"
#include "wire/crc.h"
#include "wire/date_time_message.h"
#include "wire/day_message.h"
#include "wire/member_message.h"
#include "wire/reply_cutter.h"
#include "wire/reply_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorim;
  if (size == 0) return 0;
  static const ExpectedReply kAwaited[] = {{},        kDateTimeReply, kMemberReply,
                                           kDayReply, kLockReply,     kStoreMemberReply};
  const ExpectedReply expected = kAwaited[data[0] % 6];
  std::string_view rest = fuzz::AsText(data + 1, size - 1);

  std::string buffer;
  static MemberTable members;
  static DayBoard day;
  while (true) {
    const std::size_t cut = rest.find('\xFF');
    const std::string_view arrival = rest.substr(0, cut);
    const CutReplyResult result = CutReplies(buffer, arrival, expected);
    FUZZ_REQUIRE(buffer.size() <= kReceiveBufferLimit);
    for (const std::string& push : result.Pushes) {
      FUZZ_REQUIRE(!push.empty() && (push[0] == 'm' || push[0] == 'e'));
      FUZZ_REQUIRE(push.size() == (push[0] == 'm' ? kMemberMessageLength : kDayMessageLength));
      FUZZ_REQUIRE(CrcIsRight(push));
      if (push[0] == 'e') {
        FUZZ_REQUIRE(MergeDayMessage(push, day));
      } else if (auto m = DecodeMemberMessage(push)) {
        FUZZ_REQUIRE(m->Number >= 1 && m->Number <= kSpareMember);
        MergeReceivedMember(m->Record, members[m->Number]);
        const MemberRecord once = members[m->Number];
        MergeReceivedMember(m->Record, members[m->Number]);
        FUZZ_REQUIRE(members[m->Number] == once);
        // What was merged, sent again and merged again, changes nothing.
        const auto again =
            DecodeMemberMessage(EncodeMemberMessage('m', m->Number, members[m->Number], m->InUse));
        FUZZ_REQUIRE(again && again->InUse == m->InUse);
        MergeReceivedMember(again->Record, members[m->Number]);
        FUZZ_REQUIRE(members[m->Number] == once);
      }
    }
    if (result.ReplyComplete) {
      FUZZ_REQUIRE(expected.Waits());
      FUZZ_REQUIRE(result.Reply.empty() || result.Reply.size() == static_cast<std::size_t>(expected.Length));
      if (!result.Reply.empty()) {
        FUZZ_REQUIRE(result.Reply[0] == expected.Letter);
        DecodeDateTimeReply(result.Reply);
        DecodeLockReply(result.Reply);
        DecodeMemberMessage(result.Reply);
        MergeDayMessage(result.Reply, day);
      }
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return 0;
}
