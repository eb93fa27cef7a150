#pragma once
// Day counting of the real (proleptic Gregorian) calendar, for the computer's
// clock and for the weekdays of the terminal's dates.
#include "core/types.h"

namespace quorim {

// a / b rounded towards minus infinity.
long long FloorDiv(long long a, long long b);
// Days since 1 January 1970 (Howard Hinnant's days_from_civil); months and
// days out of range roll over into the next or previous ones.
long long DaysFromCivil(long long year, long long month, long long day);
// Minutes since 1 January 1970 of a reading of a clock: one number per minute.
long long MinuteOf(const DateTimeParts& now);

}  // namespace quorim
