/*
 * Builds and reads the clock message. Both builders put ClockDigits after the letter and let
 * WithCrc add the CRC last. The decoder goes the other way: length, letter and CRC are checked
 * first, then the fixed positions are read, and the result is filled only after the date and time
 * pass their range checks.
 */
#include "wire/date_time_message.h"

#include <algorithm>
#include <cstdio>

#include "core/calendar.h"
#include "core/numbers.h"
#include "wire/crc.h"

namespace quorim {
namespace {

// Clamped so that a field never changes the reply's length.
std::string Decimal(int value, int digits, int high) {
  char text[8];
  // With 3 digits and a high of 999, 7 gives "007", 1200 gives "999" and -5 gives "000".
  std::snprintf(text, sizeof text, "%0*d", digits, std::clamp(value, 0, high));
  return text;
}

std::string ClockDigits(const DateTimeParts& now) {
  return Decimal(now.month, 2, 99) + Decimal(now.day, 2, 99) + Decimal(now.year % 100, 2, 99) +
         Decimal(now.hour, 2, 99) + Decimal(now.minute, 2, 99) + Decimal(now.second, 2, 99);
}

// Two decimal digits at a position, -1 when they are not digits.
int TwoDigits(const std::string& text, std::size_t at) {
  char hi = text[at];
  char lo = text[at + 1];
  if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return -1;
  return (hi - '0') * 10 + (lo - '0');
}

// A season day field: its leading decimal number, 0 when there is none.
int16 SeasonDayField(const std::string& reply, std::size_t at) {
  return static_cast<int16>(LeadingWhole(reply.substr(at, 3), -32768, 32767));
}

}  // namespace

std::string ShortDateTimeReplyText(const DateTimeParts& now) { return WithCrc("t" + ClockDigits(now)); }

std::string DateTimeReplyText(const DateTimeParts& now, char versionLetter, int16 seasonBeginDay,
                              int16 seasonEndDay) {
  return WithCrc("t" + ClockDigits(now) + versionLetter + Decimal(seasonBeginDay, 3, 999) +
                 Decimal(seasonEndDay, 3, 999));
}

std::optional<DateTimeReply> DecodeDateTimeReply(const std::string& reply) {
  if (reply.size() != kDateTimeReplyLength || reply[0] != 't' || !CrcIsRight(reply)) return std::nullopt;
  int month = TwoDigits(reply, 1);
  int day = TwoDigits(reply, 3);
  int year = TwoDigits(reply, 5);
  int hours = TwoDigits(reply, 7);
  int minutes = TwoDigits(reply, 9);
  int seconds = TwoDigits(reply, 11);
  // The -1 of TwoDigits fails these lower bounds, so non-digits are refused here too. The month is
  // tested before DaysInMonth is called, which therefore sees only 1..12; year 24 is looked up as
  // 2024.
  if (month < 1 || month > 12 || year < 0 || day < 1 || day > DaysInMonth(month, 2000 + year)) {
    return std::nullopt;
  }
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    return std::nullopt;
  }
  DateTimeReply t;
  t.ClockDate = reply.substr(1, 2) + "-" + reply.substr(3, 2) + "-20" + reply.substr(5, 2);
  t.ClockTime = reply.substr(7, 2) + ":" + reply.substr(9, 2) + ":" + reply.substr(11, 2);
  // The clock digits fill positions 1..12, so the letter is at 13, the season days at 14 and 17,
  // and the CRC at 20.
  t.ServerVersionLetter = reply[13];
  t.SeasonBeginDay = SeasonDayField(reply, 14);
  t.SeasonEndDay = SeasonDayField(reply, 17);
  return t;
}

}  // namespace quorim
