/*
 * Checks and decodes requests by their first letter and exact length. Each decoder passes through
 * Checked, so a wrong letter, length or CRC ends in nullopt or false before a field is read.
 * Fields sit at fixed offsets after the letter, with numbers written as four characters of hex.
 */
#include "link/served_requests.h"

#include "core/calendar.h"
#include "core/member_record.h"
#include "link/crc.h"
#include "link/hex_fields.h"

namespace quorim {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads count decimal digits from the left: "2024" goes 2, 20, 202, 2024. The caller must have
// checked that they are digits and lie within the text.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
  return value;
}

// mm-dd-yyyy with a month of the year and a day of that month.
bool IsMonthFirstDate(const std::string& date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!IsDigit(date[i])) return false;
  }
  int month = Digits(date, 0, 2);
  int day = Digits(date, 3, 2);
  int year = Digits(date, 6, 4);
  // The month test comes first, so DaysInMonth is asked only about months 1 to 12; 13-01-2024
  // stops at the month.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

// The length is compared first; the fixed offsets and substr calls of the callers rest on it.
bool Checked(const std::string& request, char letter, std::size_t length) {
  return request.size() == length && request[0] == letter && CrcIsRight(request);
}

int16 Field16(const std::string& request, std::size_t at) {
  return HexToInt16(std::string_view(request).substr(at, 4));
}

}  // namespace

std::optional<int16> RequestedMember(const std::string& request) {
  if (request.empty()) return std::nullopt;
  char letter = request[0];
  // The three letters share one layout, and the result does not tell which of them came.
  if ((letter != 'L' && letter != 'K' && letter != 'U') || !Checked(request, letter, 9)) {
    return std::nullopt;
  }
  int16 member = Field16(request, 1);
  if (member < 1 || member > kMaxMember) return std::nullopt;
  return member;
}

std::optional<std::string> RequestedDay(const std::string& request) {
  if (!Checked(request, 'D', 15)) return std::nullopt;
  std::string date = request.substr(1, 10);
  if (!IsMonthFirstDate(date)) return std::nullopt;
  return date;
}

bool WantsFullDateTimeReply(const std::string& request) { return Checked(request, 'T', 74); }

std::optional<DateTimeRequest> DecodeDateTimeRequest(const std::string& request) {
  if (!WantsFullDateTimeReply(request)) return std::nullopt;
  DateTimeRequest t;
  t.ClientVersion = request.substr(1, 4);
  t.TerminalKind = request[5];
  return t;
}

std::optional<ReservationRequest> DecodeReservationRequest(const std::string& request) {
  if (!Checked(request, 'R', 31)) return std::nullopt;
  ReservationRequest r;
  r.DayFirst = request.substr(1, 10);
  r.Member = Field16(request, 11);
  r.Slot = Field16(request, 15);
  r.Action = Field16(request, 19);
  r.Court = Field16(request, 23);
  bool knownAction = (r.Action >= 0 && r.Action <= 3) || r.Action == 10 || r.Action == 11;
  if (r.Member < 1 || r.Member > kMaxMember || r.Slot < 0 || r.Slot > 47 || r.Court < 0 ||
      r.Court > 3 || !knownAction) {
    return std::nullopt;
  }
  return r;
}

}  // namespace quorim
