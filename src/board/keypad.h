#pragma once
// Keys of the keypad and the message dialog's OK.
namespace quorim {

struct Terminal;

// A key typed on the keyboard (character code) or a button (see below).
void KeypadCharacter(Terminal& t, int code);
// CmdKey index 0..14: 0-9 digits, 10 ".", 11 "OK", 12 "+", 13 "-", 14 "CLR".
void KeypadButton(Terminal& t, int index);
void InfoOk(Terminal& t);

}  // namespace quorim
