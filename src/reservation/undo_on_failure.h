#pragma once
// Changes of the day and the member table that reach their files whole or
// not at all: a failed write puts memory (and what was written) back, and the
// member is told on top of every other dialog.
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"

namespace quorim {

struct ReservationTerminal;

// The day and the member's record, or neither.
bool SaveDayAndMember(ReservationTerminal& t, const std::string& monthFirst, int member,
                      const DayBoard& dayBefore, const MemberRecord& memberBefore);
// The day only; a failure also puts back a member whose record was already
// changed (and written) on the way.
bool SaveDayOrUndo(ReservationTerminal& t, const std::string& monthFirst, const DayBoard& dayBefore,
                   int member = 0, const MemberRecord* memberBefore = nullptr);
bool SaveMemberOrUndo(ReservationTerminal& t, int member, const MemberRecord& memberBefore);
// "Wijziging niet bewaard:" / the reason of the last failed write.
std::string NotSavedText(const ReservationTerminal& t);

}  // namespace quorim
