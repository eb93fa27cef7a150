#pragma once
// The server's short replies, checked and taken apart. The member and day
// messages have their own files.
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

// The 24-character "t": the server's clock, its verdict on our version and the
// season.
struct DateTimeReply {
  std::string ClockDate;  // month-first mm-dd-20yy
  std::string ClockTime;  // hh:mm:ss
  char ServerVersionLetter = '\0';
  int16 SeasonBeginDay = 0;
  int16 SeasonEndDay = 0;
};

// Nothing unless it is a "t" of 24 characters with a right CRC whose date and
// time are digits of a real date and time of day (month 1..12, day within the
// month, 00:00:00..23:59:59): the clock and the calendar take them as they are.
std::optional<DateTimeReply> DecodeDateTimeReply(const std::string& reply);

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
