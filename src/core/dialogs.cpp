/*
 * Runs the message and keypad dialogs through the state in t.dialogs: fill it in, show the dialog
 * modally, then return the confirmed flag.
 */
#include "core/dialogs.h"

#include "core/core_terminal.h"

namespace quorim {

bool ShowMessage(CoreTerminal& t, const std::string& text) {
  t.dialogs.InfoText = text;
  // Cleared first, or an earlier confirmation would be returned when this dialog closes without
  // one.
  t.dialogs.InfoConfirmed = false;
  t.ui().ShowModal(Dialog::Info);
  return t.dialogs.InfoConfirmed;
}

bool AskKeypad(CoreTerminal& t, const std::string& prompt, int16 mode, const std::string& initial) {
  t.dialogs.KeypadPrompt = prompt;
  t.dialogs.KeypadEntry = initial;
  t.dialogs.KeypadDisplay = initial;
  t.dialogs.KeypadMode = mode;
  t.dialogs.KeypadConfirmed = false;
  t.ui().ShowModal(Dialog::Keypad);
  return t.dialogs.KeypadConfirmed;
}

std::string TwoLines(const std::string& first, const std::string& second) {
  return first + kCr + second;
}

}  // namespace quorim
