#pragma once
// The reply a waiting request looks for: its letter and its length.
#include "core/types.h"

namespace quorim {

struct ExpectedReply {
  char Letter = '\0';  // '\0': no request waits
  int16 Length = 0;
  bool Waits() const { return Letter != '\0' && Length > 0; }
};

inline constexpr ExpectedReply kDateTimeReply{'t', 24};
inline constexpr ExpectedReply kReservationReply{'l', 168};
inline constexpr ExpectedReply kDayReply{'d', 1925};
inline constexpr ExpectedReply kLockReply{'k', 9};
inline constexpr ExpectedReply kUnlockReply{'u', 9};
inline constexpr ExpectedReply kEventReportReply{'i', 7};
inline constexpr ExpectedReply kStoreMemberReply{'n', 7};
inline constexpr ExpectedReply kMemberReply{'l', 168};
inline constexpr ExpectedReply kPlayChangeReply{'p', 7};

}  // namespace quorim
