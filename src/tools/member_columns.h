#pragma once
// The columns of the member list that `members` prints and `import-members`
// reads back: one table, so that what is printed is what is read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/member_record.h"

namespace quorim {

enum class MemberColumn {
  Number,
  Kind,
  Name,
  ValidFrom,
  ValidUntil,
  TurnLimit,
  TurnsUsed,
  PlayDays,
  HasReservation,
  ReservationDate,
  ReservationSlot,
  ReservationCourt,
  TouchId,
  TouchRequired,
  FixedDay,
  FixedSlot,
  PlayDate,
  PlaySlot,
  PlayState,
  Code
};

struct MemberColumnInfo {
  MemberColumn id;
  const char* name;
  // Kept by the terminal itself (bookings, plays, turns used): printed, but
  // never changed by an import, as the member screen only shows them.
  bool terminalOwned;
};

// The printed columns in their order; the secret code is never printed.
const std::vector<MemberColumnInfo>& PrintedMemberColumns();
// A column by its header name (any case, blanks around ignored), code included.
std::optional<MemberColumnInfo> MemberColumnNamed(std::string_view name);

// A column's value as printed, in Windows-1252: numbers in decimal, texts
// without NUL characters and trailing blanks, the touch key as 12 digits or
// a card as K: and its UID.
// Not for Number (the record does not hold it) nor Code (never printed).
std::string MemberColumnText(const MemberRecord& m, MemberColumn column);

}  // namespace quorim
