#pragma once
// The terminal's clock reads local time: a moment of it as seconds since 1970
// UTC, in the computer's time zone (TZ), so that summer time is right.
#include <string>

namespace quorim {

// From a month-first date and hh:mm[:ss]; false when they are no moment.
bool LocalMoment(const std::string& monthFirst, const std::string& time, long long& unixSeconds);
// Seconds since midnight of hh:mm[:ss]; -1 when malformed.
int SecondOfDay(const std::string& time);

}  // namespace quorim
