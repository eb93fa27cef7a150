#include "reservation/undo_on_failure.h"

#include "core/dialogs.h"
#include "core/save_transaction.h"
#include "reservation/reservation_terminal.h"

namespace quorim {
namespace {

// Memory as before; no file holds anything of the change.
void PutBack(ReservationTerminal& t, const DayBoard* dayBefore, int member,
             const MemberRecord* memberBefore) {
  if (dayBefore) t.Day = *dayBefore;
  if (memberBefore) t.Members[member] = *memberBefore;
}

}  // namespace

bool SaveDayAndMember(ReservationTerminal& t, const std::string& monthFirst, int member,
                      const DayBoard& dayBefore, const MemberRecord& memberBefore) {
  SaveTransaction change(t);
  bool saved = SaveDay(t, monthFirst);
  saved = SaveMember(t, member) && saved;
  if (change.Commit() && saved) return true;
  PutBack(t, &dayBefore, member, &memberBefore);
  return false;
}

bool SaveDayOrUndo(ReservationTerminal& t, const std::string& monthFirst, const DayBoard& dayBefore,
                   int member, const MemberRecord* memberBefore) {
  SaveTransaction change(t);
  const bool saved = SaveDay(t, monthFirst);
  if (change.Commit() && saved) return true;
  PutBack(t, &dayBefore, member, memberBefore);
  return false;
}

bool SaveMemberOrUndo(ReservationTerminal& t, int member, const MemberRecord& memberBefore) {
  SaveTransaction change(t);
  const bool saved = SaveMember(t, member);
  if (change.Commit() && saved) return true;
  PutBack(t, nullptr, member, &memberBefore);
  return false;
}

std::string NotSavedText(const ReservationTerminal& t) {
  const std::string& error = t.LastWriteError;
  const auto colon = error.rfind(": ");
  return TwoLines("Wijziging niet bewaard:", colon == std::string::npos ? error : error.substr(colon + 2));
}

}  // namespace quorim
