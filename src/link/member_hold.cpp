/*
 * Picks the path by mode: through the link, where ClientLink waits for a reply, or directly here.
 */
#include "link/member_hold.h"

#include "core/member_marks.h"
#include "link/link_terminal.h"

namespace quorim {

void HoldMember(LinkTerminal& t, int member, bool hold) {
  if (t.settings.ClientMode) t.link().RequestMemberLock(t, static_cast<int16>(member), hold);
  else MarkMemberInUse(t, member, kOwnerThisBoard, hold);
}

}  // namespace quorim
