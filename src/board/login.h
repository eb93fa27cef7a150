#pragma once
// Logging in by keypad or touch key.
#include "core/types.h"

namespace quorim {

struct BoardTerminal;

// CmdDo 4.
void ClickLogin(BoardTerminal& t);
// Timer5: the login after a touched key.
void TouchLoginTimer(BoardTerminal& t);

}  // namespace quorim
