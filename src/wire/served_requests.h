#pragma once
// The requests the serving side receives, checked and taken apart. Each takes
// one whole request as CutRequests returns it and checks it again, so that no
// unchecked byte from a peer reaches the member table or the week files.
#include <array>
#include <optional>
#include <string>

#include "core/types.h"

namespace quorim {

// The member of an "L", "K" or "U" request: within 1..1000, the members of
// the file; nothing for 0, 1001, negative numbers and anything else.
std::optional<int16> RequestedMember(const std::string& request);

// The date of a "D" request, only when it is a real month-first date
// mm-dd-yyyy: the week file and record are computed from it.
std::optional<std::string> RequestedDay(const std::string& request);

// A "T" of the 74 characters a client-mode terminal sends: it reads the
// 24-character reply with version letter and season days. Any other "T"
// gets the 17-character reply.
bool WantsFullDateTimeReply(const std::string& request);

// Client version and terminal kind of a 74-character "T".
struct DateTimeRequest {
  std::string ClientVersion;  // 4 characters, "0098"
  char TerminalKind = '\0';   // "8" with management, else "2"
};
std::optional<DateTimeRequest> DecodeDateTimeRequest(const std::string& request);

// An "R" request: member 1..1000, slot 0..47, court index 0..3 and an action
// of 0, 1, 2, 3, 10 or 11; the day-first date as sent, for the booking rules
// to judge.
struct ReservationRequest {
  std::string DayFirst;
  int16 Member = 0;
  int16 Slot = 0;
  int16 Action = 0;
  int16 Court = 0;
};
std::optional<ReservationRequest> DecodeReservationRequest(const std::string& request);

// A "P" request: a real month-first date, slot 0..47, court 0..3, the four
// player entries of the court (0 or 1..1000 each) and its status.
struct PlayChangeRequest {
  std::string MonthFirst;
  int16 Slot = 0;
  int16 Court = 0;
  std::array<int16, 4> Players{};
  int16 Status = 0;
};
std::optional<PlayChangeRequest> DecodePlayChangeRequest(const std::string& request);

// An "I" request as our terminals send it: level and number as 4-digit
// fields, the day-first date (10), the time hh:mm (5), the 30-character
// message and the extra text. Nothing when it does not fit that shape.
struct EventReportRequest {
  int16 Level = 0;
  int16 Number = 0;
  std::string Date, Time, Message, Extra;
};
std::optional<EventReportRequest> DecodeEventReportRequest(const std::string& request);

}  // namespace quorim
