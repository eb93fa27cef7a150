/*
 * Takes requests apart by character position: a letter, the fields, then four CRC characters.
 * Checked compares length, letter and CRC first, which lets the decoders cut fields at fixed
 * offsets afterwards. The event report has a tail of varying length and makes those tests itself.
 * A request that fails a test gives nullopt, not a half-filled struct, and no state is kept
 * between calls.
 */
#include "wire/served_requests.h"

#include "core/calendar.h"
#include "core/member_record.h"
#include "wire/crc.h"
#include "wire/hex_fields.h"

namespace quorim {
namespace {

// The length is compared first, so request[0] is not read from an empty string and the CRC is
// worked out only for a request of the right size.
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
  // Checked is handed the request's own letter and would accept any, so the letter is tested here.
  // 9 is the letter, 4 digits and 4 CRC characters.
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
  if (!IsRealMonthFirstDate(date)) return std::nullopt;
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
  // 31 is the letter, a date of 10, four fields of 4 and the CRC of 4.
  if (!Checked(request, 'R', 31)) return std::nullopt;
  ReservationRequest r;
  r.DayFirst = request.substr(1, 10);
  r.Member = Field16(request, 11);
  r.Slot = Field16(request, 15);
  r.Action = Field16(request, 19);
  r.Court = Field16(request, 23);
  bool knownAction = (r.Action >= 0 && r.Action <= 3) || r.Action == 10 || r.Action == 11;
  // The date names a week file: only a real date may.
  if (!IsRealMonthFirstDate(SwapDayMonth(r.DayFirst))) return std::nullopt;
  if (r.Member < 1 || r.Member > kMaxMember || r.Slot < 0 || r.Slot > 47 || r.Court < 0 || r.Court > 3 ||
      !knownAction) {
    return std::nullopt;
  }
  return r;
}

std::optional<PlayChangeRequest> DecodePlayChangeRequest(const std::string& request) {
  // 43 is the letter, a date of 10, seven fields of 4 and the CRC of 4.
  if (!Checked(request, 'P', 43)) return std::nullopt;
  PlayChangeRequest p;
  p.MonthFirst = request.substr(1, 10);
  p.Slot = Field16(request, 11);
  p.Court = Field16(request, 15);
  for (std::size_t k = 0; k < 4; ++k) {
    p.Players[k] = Field16(request, 19 + 4 * k);
    if (p.Players[k] < 0 || p.Players[k] > kMaxMember) return std::nullopt;
  }
  p.Status = Field16(request, 35);
  if (!IsRealMonthFirstDate(p.MonthFirst) || p.Slot < 0 || p.Slot > 47 || p.Court < 0 || p.Court > 3)
    return std::nullopt;
  return p;
}

std::optional<EventReportRequest> DecodeEventReportRequest(const std::string& request) {
  // Letter, 4 + 4, date 10, time 5, message 30, extra, CRC.
  constexpr std::size_t kFixed = 1 + 4 + 4 + 10 + 5 + 30;
  // The minimum of 58 keeps the unsigned subtraction for Extra from wrapping: 58 characters give
  // an empty Extra, 70 give one of 12.
  if (request.size() < kFixed + 4 || request[0] != 'I' || !CrcIsRight(request)) return std::nullopt;
  EventReportRequest e;
  e.Level = Field16(request, 1);
  e.Number = Field16(request, 5);
  e.Date = request.substr(9, 10);
  e.Time = request.substr(19, 5);
  e.Message = request.substr(24, 30);
  e.Extra = request.substr(kFixed, request.size() - kFixed - 4);
  return e;
}

}  // namespace quorim
