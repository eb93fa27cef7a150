#include "wire/reply_decoders.h"

#include "core/calendar.h"
#include "core/member_record.h"
#include "core/numbers.h"
#include "wire/crc.h"
#include "wire/hex_fields.h"

namespace quorim {
namespace {

constexpr std::size_t kDateTimeReplyLength = 24;
constexpr std::size_t kLockReplyLength = 9;

// Two decimal digits at a position, -1 when they are not digits.
int TwoDigits(const std::string& text, std::size_t at) {
  char hi = text[at];
  char lo = text[at + 1];
  if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return -1;
  return (hi - '0') * 10 + (lo - '0');
}

int16 SeasonDay(const std::string& reply, std::size_t at) {
  return static_cast<int16>(LeadingWhole(reply.substr(at, 3), -32768, 32767));
}

}  // namespace

std::optional<DateTimeReply> DecodeDateTimeReply(const std::string& reply) {
  if (reply.size() != kDateTimeReplyLength || reply[0] != 't' || !CrcIsRight(reply)) return std::nullopt;
  int month = TwoDigits(reply, 1);
  int day = TwoDigits(reply, 3);
  int year = TwoDigits(reply, 5);
  int hours = TwoDigits(reply, 7);
  int minutes = TwoDigits(reply, 9);
  int seconds = TwoDigits(reply, 11);
  if (month < 1 || month > 12 || year < 0 || day < 1 || day > DaysInMonth(month, 2000 + year)) {
    return std::nullopt;
  }
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    return std::nullopt;
  }
  DateTimeReply t;
  t.ClockDate = reply.substr(1, 2) + "-" + reply.substr(3, 2) + "-20" + reply.substr(5, 2);
  t.ClockTime = reply.substr(7, 2) + ":" + reply.substr(9, 2) + ":" + reply.substr(11, 2);
  t.ServerVersionLetter = reply[13];
  t.SeasonBeginDay = SeasonDay(reply, 14);
  t.SeasonEndDay = SeasonDay(reply, 17);
  return t;
}

std::optional<LockReply> DecodeLockReply(const std::string& reply) {
  if (reply.size() != kLockReplyLength || (reply[0] != 'k' && reply[0] != 'u')) return std::nullopt;
  if (!CrcIsRight(reply)) return std::nullopt;
  LockReply lock;
  lock.Member = HexToInt16(std::string_view(reply).substr(1, 4));
  if (lock.Member < 1 || lock.Member > kSpareMember) return std::nullopt;
  lock.InUse = reply[0] == 'k';
  return lock;
}

bool IsAcknowledgement(const std::string& reply) {
  if (reply.empty() || (reply[0] != 'n' && reply[0] != 'i' && reply[0] != 'r')) return false;
  return CrcIsRight(reply);
}

}  // namespace quorim
