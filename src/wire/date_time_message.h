#pragma once
// The "t" message: the serving side's clock, in two lengths. 17 characters
// (mmddyy hhmmss, two digits each, CRC) answer any "T"; 24 add the version
// letter and the season's first and end day (three decimal digits each) for
// a client-mode terminal, which takes its clock and season from them.
#include <optional>
#include <string>

#include "core/computer_clock.h"
#include "core/types.h"

namespace quorim {

inline constexpr std::size_t kShortDateTimeReplyLength = 17;
inline constexpr std::size_t kDateTimeReplyLength = 24;

std::string ShortDateTimeReplyText(const DateTimeParts& now);
// "v" as the version letter accepts the client's version.
std::string DateTimeReplyText(const DateTimeParts& now, char versionLetter, int16 seasonBeginDay,
                              int16 seasonEndDay);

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

}  // namespace quorim
