/*
 * Sets or clears a member's in-use mark, checking the owner so that one place cannot release what
 * another holds.
 */
#include "core/member_marks.h"

#include "core/core_terminal.h"

namespace quorim {

void MarkMemberInUse(CoreTerminal& t, int member, int16 owner, bool claim) {
  if (member < 1 || member > kMaxMember) return;
  MemberMarks& s = t.marks;
  if (claim) {
    if (s.MemberInUse[member]) return;  // the first owner keeps it
    s.MemberInUse[member] = true;
    s.MemberInUseOwner[member] = owner;
  } else if (s.MemberInUseOwner[member] == owner) {
    // The owner number stays behind; the flag alone says held.
    s.MemberInUse[member] = false;
  }
}

}  // namespace quorim
