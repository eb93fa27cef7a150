#include "reservation/undo_on_failure.h"

#include "core/dialogs.h"
#include "reservation/reservation_terminal.h"

namespace quorim {
namespace {

// Memory as before; a file that was written on the way is written back.
void PutBack(ReservationTerminal& t, const std::string& monthFirst, const DayBoard* dayBefore, bool dayWritten,
             int member, const MemberRecord* memberBefore, bool memberWritten) {
  const std::string error = t.LastWriteError;
  if (dayBefore) {
    t.Day = *dayBefore;
    if (dayWritten) SaveDay(t, monthFirst);
  }
  if (memberBefore) {
    t.Members[member] = *memberBefore;
    if (memberWritten) SaveMember(t, member);
  }
  t.LastWriteError = error;  // the first failure is the one to tell
}

}  // namespace

bool SaveDayAndMember(ReservationTerminal& t, const std::string& monthFirst, int member,
                      const DayBoard& dayBefore, const MemberRecord& memberBefore) {
  if (!SaveDay(t, monthFirst)) {
    // The member's record may have been written on the way (the play record).
    PutBack(t, monthFirst, &dayBefore, false, member, &memberBefore, true);
    return false;
  }
  if (SaveMember(t, member)) return true;
  PutBack(t, monthFirst, &dayBefore, true, member, &memberBefore, false);
  return false;
}

bool SaveDayOrUndo(ReservationTerminal& t, const std::string& monthFirst, const DayBoard& dayBefore,
                   int member, const MemberRecord* memberBefore) {
  if (SaveDay(t, monthFirst)) return true;
  PutBack(t, monthFirst, &dayBefore, false, member, memberBefore, memberBefore != nullptr);
  return false;
}

bool SaveMemberOrUndo(ReservationTerminal& t, int member, const MemberRecord& memberBefore) {
  if (SaveMember(t, member)) return true;
  PutBack(t, std::string(), nullptr, false, member, &memberBefore, false);
  return false;
}

std::string NotSavedText(const ReservationTerminal& t) {
  const std::string& error = t.LastWriteError;
  const auto colon = error.rfind(": ");
  return TwoLines("Wijziging niet bewaard:", colon == std::string::npos ? error : error.substr(colon + 2));
}

}  // namespace quorim
