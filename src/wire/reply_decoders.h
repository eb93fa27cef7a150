#pragma once
// The server's short replies, checked and taken apart. The member, day and
// date-and-time messages have their own files.
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

// "k" (marked in use) or "u" (freed), 9 characters.
struct LockReply {
  int16 Member = 0;  // 1..1001
  bool InUse = false;
};
std::optional<LockReply> DecodeLockReply(const std::string& reply);

// "n", "i" or "r" of any length with a right CRC: an acknowledgement that
// changes nothing.
bool IsAcknowledgement(const std::string& reply);

}  // namespace quorim
