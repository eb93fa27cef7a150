#include "wire/serving_replies.h"

#include "wire/crc.h"
#include "wire/day_message.h"
#include "wire/hex_fields.h"
#include "wire/member_message.h"

namespace quorim {
namespace {

// The two characters between letter and CRC carry nothing; the client only
// checks the CRC, but it waits for exactly 7 characters.
std::string Acknowledgement(char letter) { return WithCrc(std::string(1, letter) + "OK"); }

}  // namespace

std::string MemberReplyText(int16 member, const MemberRecord& record, bool inUse) {
  return EncodeMemberMessage('l', member, record, inUse);
}

std::string MemberPushText(int16 member, const MemberRecord& record, bool inUse) {
  return EncodeMemberMessage('m', member, record, inUse);
}

std::string DayReplyText(const DayBoard& day) { return EncodeDayMessage('d', day); }

std::string DayPushText(const DayBoard& day) { return EncodeDayMessage('e', day); }

std::string LockReplyText(int16 member, bool lockRequest) {
  return WithCrc((lockRequest ? "k" : "u") + HexField16(member, 4));
}

std::string StoreMemberAckText() { return Acknowledgement('n'); }

std::string EventReportAckText() { return Acknowledgement('i'); }

std::string PlayChangeAckText() { return Acknowledgement('p'); }

}  // namespace quorim
