#pragma once
// The two small modal dialogs as the logic uses them, and their state.
#include <string>

#include "core/types.h"

namespace quorim {

enum KeypadModeKind : int16 { kKeypadDigits = 0, kKeypadDate = 2, kKeypadMasked = 3 };

// Keypad (FrmKeynum) and message dialog (FrmInfo).
struct DialogState {
  std::string KeypadPrompt;
  std::string KeypadEntry;
  std::string KeypadDisplay;
  int16 KeypadMode = kKeypadDigits;
  bool KeypadConfirmed = false;
  std::string InfoText;  // LblInfo of FrmInfo
  bool InfoConfirmed = false;
};

struct CoreTerminal;

// Sets the text, clears InfoConfirmed, shows FrmInfo modally; InfoConfirmed.
bool ShowMessage(CoreTerminal& t, const std::string& text);
// Prompt, empty entry (or the given initial value), mode; shows FrmKeynum
// modally; KeypadConfirmed. The entry is in t.dialogs.KeypadEntry.
bool AskKeypad(CoreTerminal& t, const std::string& prompt, int16 mode, const std::string& initial = "");
// Two texts joined by a carriage return.
std::string TwoLines(const std::string& first, const std::string& second);

}  // namespace quorim
