/*
 * Checks short replies by letter and CRC; a lock reply must also have its exact length and a
 * member number in range before its letter decides the in-use flag.
 */
#include "wire/reply_decoders.h"

#include "core/member_record.h"
#include "wire/crc.h"
#include "wire/hex_fields.h"

namespace quorim {
namespace {

constexpr std::size_t kLockReplyLength = 9;

}  // namespace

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
  // The empty test comes first because the letter is read from position 0.
  if (reply.empty() || (reply[0] != 'n' && reply[0] != 'i' && reply[0] != 'r')) return false;
  return CrcIsRight(reply);
}

}  // namespace quorim
