#include "wire/serving_replies.h"

#include <algorithm>
#include <cstdio>

#include "wire/crc.h"
#include "wire/day_message.h"
#include "wire/hex_fields.h"
#include "wire/member_message.h"

namespace quorim {
namespace {

// Clamped so that a field never changes the reply's length.
std::string Decimal(int value, int digits, int high) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*d", digits, std::clamp(value, 0, high));
  return text;
}

std::string ClockDigits(const DateTimeParts& now) {
  return Decimal(now.month, 2, 99) + Decimal(now.day, 2, 99) + Decimal(now.year % 100, 2, 99) +
         Decimal(now.hour, 2, 99) + Decimal(now.minute, 2, 99) + Decimal(now.second, 2, 99);
}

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

std::string ShortDateTimeReplyText(const DateTimeParts& now) { return WithCrc("t" + ClockDigits(now)); }

std::string DateTimeReplyText(const DateTimeParts& now, char versionLetter, int16 seasonBeginDay,
                              int16 seasonEndDay) {
  return WithCrc("t" + ClockDigits(now) + versionLetter + Decimal(seasonBeginDay, 3, 999) +
                 Decimal(seasonEndDay, 3, 999));
}

std::string LockReplyText(int16 member, bool lockRequest) {
  return WithCrc((lockRequest ? "k" : "u") + HexField16(member, 4));
}

std::string StoreMemberAckText() { return Acknowledgement('n'); }

std::string EventReportAckText() { return Acknowledgement('i'); }

std::string PlayChangeAckText() { return Acknowledgement('p'); }

}  // namespace quorim
