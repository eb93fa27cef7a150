#include "reservation/undo_on_failure.h"

#include "core/dialogs.h"
#include "core/save_transaction.h"
#include "reservation/reservation_terminal.h"

namespace quorim {
namespace {

// Runs `save` as part of a change and commits it; when it does not commit,
// memory is as before and no file holds anything of the change. The saves'
// own results need no look: a save that fails refuses the open change, so
// the commit fails too.
template <typename Save>
bool CommitOrPutBack(ReservationTerminal& t, const DayBoard* dayBefore, int member,
                     const MemberRecord* memberBefore, Save save) {
  SaveTransaction change(t);
  save();
  if (change.Commit()) return true;
  if (dayBefore) t.Day = *dayBefore;
  if (memberBefore) t.Members[member] = *memberBefore;
  return false;
}

}  // namespace

bool SaveDayAndMember(ReservationTerminal& t, const std::string& monthFirst, int member,
                      const DayBoard& dayBefore, const MemberRecord& memberBefore) {
  return CommitOrPutBack(t, &dayBefore, member, &memberBefore, [&] {
    SaveDay(t, monthFirst);
    SaveMember(t, member);
  });
}

bool SaveDayOrUndo(ReservationTerminal& t, const std::string& monthFirst, const DayBoard& dayBefore,
                   int member, const MemberRecord* memberBefore) {
  return CommitOrPutBack(t, &dayBefore, member, memberBefore, [&] { SaveDay(t, monthFirst); });
}

bool SaveMemberOrUndo(ReservationTerminal& t, int member, const MemberRecord& memberBefore) {
  return CommitOrPutBack(t, nullptr, member, &memberBefore, [&] { SaveMember(t, member); });
}

std::string NotSavedText(const ReservationTerminal& t) {
  const std::string& error = t.LastWriteError;
  const auto colon = error.rfind(": ");
  return TwoLines("Wijziging niet bewaard:", colon == std::string::npos ? error : error.substr(colon + 2));
}

}  // namespace quorim
