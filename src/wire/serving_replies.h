#pragma once
// The messages the serving side sends to other terminals, CRC included.
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

// "l": the record of a member, with "L" when the member is marked in use.
std::string MemberReplyText(int16 member, const MemberRecord& record, bool inUse);
// "m": the same, pushed unasked after the record changed.
std::string MemberPushText(int16 member, const MemberRecord& record, bool inUse);
// "d": slots 0..47 of the day asked for.
std::string DayReplyText(const DayBoard& day);
// "e": the same, pushed unasked after the day changed.
std::string DayPushText(const DayBoard& day);
// "k" answering a "K", "u" answering a "U", whether or not the mark changed:
// 9 characters.
std::string LockReplyText(int16 member, bool lockRequest);
// "n" and "i": the 7-character acknowledgements of "N" and "I".
std::string StoreMemberAckText();
std::string EventReportAckText();
// "p": the acknowledgement of a play change "P".
std::string PlayChangeAckText();

}  // namespace quorim
