#pragma once
// Changes of the day and the member table that reach their files whole or
// not at all: each routine is the last part of a change (SaveTransaction)
// and commits all of it, what was saved on the way included. A change that
// did not commit puts memory back (nothing of it reached a file) and the
// member is told on top of every other dialog.
#include <string>

#include "core/day_board.h"
#include "core/member_record.h"

namespace quorim {

struct ReservationTerminal;

// The day and the member's record, or neither.
bool SaveDayAndMember(ReservationTerminal& t, const std::string& monthFirst, int member,
                      const DayBoard& dayBefore, const MemberRecord& memberBefore);
// The day, and what the change saved before it; a failure also puts back a
// member whose record was changed (and saved) on the way.
bool SaveDayOrUndo(ReservationTerminal& t, const std::string& monthFirst, const DayBoard& dayBefore,
                   int member = 0, const MemberRecord* memberBefore = nullptr);
bool SaveMemberOrUndo(ReservationTerminal& t, int member, const MemberRecord& memberBefore);
// "Wijziging niet bewaard:" / the reason of the last failed write.
std::string NotSavedText(const ReservationTerminal& t);

}  // namespace quorim
