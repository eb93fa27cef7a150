#pragma once
// The two small modal dialogs as the logic uses them.
#include <string>

#include "core/types.h"

namespace quorim {

struct Terminal;

// Sets the text, clears InfoConfirmed, shows FrmInfo modally; InfoConfirmed.
bool ShowMessage(Terminal& t, const std::string& text);
// Prompt, empty entry (or the given initial value), mode; shows FrmKeynum
// modally; KeypadConfirmed. The entry is in t.dialogs.KeypadEntry.
bool AskKeypad(Terminal& t, const std::string& prompt, int16 mode, const std::string& initial = "");
// Two texts joined by a carriage return.
std::string TwoLines(const std::string& first, const std::string& second);

}  // namespace quorim
