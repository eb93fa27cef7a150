#pragma once
// The exact bytes of the seven requests a client-mode terminal sends to the
// club server, CRC included. What each waits for is in expected_reply.h.
#include <array>
#include <string>

#include "core/member_record.h"
#include "core/types.h"

namespace quorim {

// "T", client version "0098", terminal kind "8" (management) or "2", 64
// blanks: 74 characters.
std::string DateTimeRequestText(bool managementEnabled);
// "R", day-first date (10), member, slot, action, court index 0..3: 31.
std::string ReservationRequestText(const std::string& dayFirst, int16 member, int16 slot, int16 action,
                                   int16 court);
// "D", month-first date (10): 15 characters.
std::string DayRequestText(const std::string& monthFirst);
// "K" to mark in use, "U" to free, member as a 32-bit field: 9 characters.
std::string MemberLockRequestText(int16 member, bool lock);
// "I", level and number as 32-bit fields, date, time, the message cut or
// blank-padded to 30 characters, the extra text when there is one.
std::string EventReportRequestText(int16 level, int16 number, const std::string& date,
                                   const std::string& time, const std::string& message,
                                   const std::string& extra);
// "N" with the member message of the record: 168 characters.
std::string StoreMemberRequestText(int16 member, const MemberRecord& record, bool inUse);
// "L", member as a 32-bit field: 9 characters.
std::string MemberRequestText(int16 member);

// "P" (our own servers only): a play change of one court, month-first date,
// slot, court index, the court's four player entries and its status, each a
// 16-bit field: 43 characters. Answered by "p" (7).
std::string PlayChangeRequestText(const std::string& monthFirst, int16 slot, int16 court,
                                  const std::array<int16, 4>& players, int16 status);

// Values of the reservation action of "R".
inline constexpr int16 kActionOrdinary = 0;
inline constexpr int16 kActionFixedHour = 1;
inline constexpr int16 kActionLesson = 2;
inline constexpr int16 kActionEvent = 3;
inline constexpr int16 kActionCancel = 10;
inline constexpr int16 kActionRelease = 11;

}  // namespace quorim
