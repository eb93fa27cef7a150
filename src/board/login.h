#pragma once
// Logging in by keypad or touch key (and by card, card_login.h).
#include <string>

#include "core/types.h"

namespace quorim {

struct BoardTerminal;

// CmdDo 4.
void ClickLogin(BoardTerminal& t);
// Timer5: the login after a touched key.
void TouchLoginTimer(BoardTerminal& t);
// A login that does not go through: the message, and the board takes clicks again.
void FailLogin(BoardTerminal& t, const std::string& text);
// The member is logged in: the menu of what they may do.
void ShowMenu(BoardTerminal& t);

}  // namespace quorim
