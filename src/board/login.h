#pragma once
// Logging in by keypad or touch key, and the in-use marks.
#include "core/types.h"

namespace quorim {

struct Terminal;

// CmdDo 4.
void ClickLogin(Terminal& t);
// Timer5: the login after a touched key.
void TouchLoginTimer(Terminal& t);
void MarkMemberInUse(Terminal& t, int member, int16 owner, bool claim);

}  // namespace quorim
