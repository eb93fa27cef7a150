/*
 * Edits the keypad's entry one character at a time and confirms the two dialogs. KeypadButton
 * translates an index into a character code, so buttons and keyboard share KeypadCharacter.
 * KeypadEntry holds what was typed and KeypadDisplay what is seen; both must change together.
 */
#include "board/keypad.h"

#include "board/board_terminal.h"

namespace quorim {

namespace {

constexpr std::size_t kMaxEntry = 10;

void Append(BoardTerminal& t, char typed, char shown) {
  DialogState& d = t.dialogs;
  // A full entry drops further characters silently, leaving both strings as they are.
  if (d.KeypadEntry.size() >= kMaxEntry) return;
  d.KeypadEntry += typed;
  d.KeypadDisplay += shown;
  t.ui().Refresh(Surface::Keypad);
}

}  // namespace

void KeypadCharacter(BoardTerminal& t, int code) {
  // Each key restarts both marks, even one that changes nothing.
  t.board.LogoutMark = t.board.TickCount;
  t.board.ReturnMark = t.board.TickCount;
  DialogState& d = t.dialogs;
  if (code >= '0' && code <= '9') {
    const char digit = static_cast<char>(code);
    Append(t, digit, d.KeypadMode == kKeypadMasked ? '*' : digit);
  } else if (code == '-') {
    if (d.KeypadMode == kKeypadDate) Append(t, '-', '-');
  } else if (code == 8) {
    if (d.KeypadEntry.empty()) return;
    d.KeypadEntry.pop_back();
    if (!d.KeypadDisplay.empty()) d.KeypadDisplay.pop_back();
    t.ui().Refresh(Surface::Keypad);
  } else if (code == 13) {
    // Set before the hide, since whoever opened the dialog reads it once the dialog has gone.
    d.KeypadConfirmed = true;
    t.ui().Hide(Dialog::Keypad);
  }
}

void KeypadButton(BoardTerminal& t, int index) {
  static constexpr int kCodes[15] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', 13, '+', '-', 8};
  if (index < 0 || index > 14) return;
  KeypadCharacter(t, kCodes[index]);
}

void InfoOk(BoardTerminal& t) {
  t.dialogs.InfoConfirmed = true;
  t.ui().Hide(Dialog::Info);
}

}  // namespace quorim
