/*
 * Turns bytes from the server into changes in a LinkTerminal. ReceiveFromServer has CutReplies
 * split them, using the buffer and the expected letter and length kept in linkState; pushes go
 * through DispatchReply at once, while the awaited reply is only stored for the requester.
 * DispatchReply picks a decoder by the first letter and merges the result into the day, the
 * members, the marks or the clock.
 */
#include "link/reply_dispatch.h"

#include "link/connection_status.h"
#include "link/link_terminal.h"
#include "wire/date_time_message.h"
#include "wire/day_message.h"
#include "wire/member_message.h"
#include "wire/reply_cutter.h"
#include "wire/reply_decoders.h"

namespace quorim {

void DispatchReply(LinkTerminal& t, const std::string& message) {
  if (message.size() < 5) return;
  LinkState& s = t.linkState;
  switch (message[0]) {
    case 'd':
    case 'e':
      // Both letters merge, but only an accepted "d" sets WaitCancelled; a refused message or an
      // "e" leaves it as it was.
      if (MergeDayMessage(message, t.Day) && message[0] == 'd') s.WaitCancelled = 1;
      return;
    case 'l':
    case 'm': {
      std::optional<MemberMessage> m = DecodeMemberMessage(message);
      if (!m || (m->Letter != 'l' && m->Letter != 'm')) return;
      MergeReceivedMember(m->Record, t.Members[m->Number]);
      t.marks.MemberInUse[static_cast<std::size_t>(m->Number)] = m->InUse;
      if (m->Letter == 'l') s.WaitCancelled = 1;
      t.marks.MemberFetched[static_cast<std::size_t>(m->Number)] = true;
      return;
    }
    case 't': {
      std::optional<DateTimeReply> r = DecodeDateTimeReply(message);
      if (!r) return;
      t.clock.ClockDate = r->ClockDate;
      t.clock.ClockTime = r->ClockTime;
      s.ServerVersionLetter = r->ServerVersionLetter;
      s.SeasonBeginDay = r->SeasonBeginDay;
      s.SeasonEndDay = r->SeasonEndDay;
      return;
    }
    case 'k':
    case 'u': {
      std::optional<LockReply> r = DecodeLockReply(message);
      if (r) t.marks.MemberInUse[static_cast<std::size_t>(r->Member)] = r->InUse;
      return;
    }
    default:
      return;  // acknowledgements and anything else change nothing
  }
}

void ReceiveFromServer(LinkTerminal& t, const std::string& bytes) {
  LinkState& s = t.linkState;
  CutReplyResult cut = CutReplies(s.ReceiveBuffer, bytes, ExpectedReply{s.ExpectedLetter, s.ExpectedLength});
  // The server speaks to us: whatever refused us before is over.
  if (!cut.Pushes.empty() || !cut.Reply.empty()) RefusalOver(t);
  // Merged before ReplyComplete is set below, so whoever acts on that flag finds these pushes
  // already in the tables.
  for (const std::string& push : cut.Pushes) DispatchReply(t, push);
  if (cut.DayPushed) s.BoardRefreshPending = true;
  if (cut.ReplyComplete) {
    s.HeldReply = cut.Reply;
    s.ReplyComplete = 1;
  }
}

}  // namespace quorim
