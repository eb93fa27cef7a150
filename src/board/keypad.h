#pragma once
// Keys of the keypad and the message dialog's OK.
namespace quorim {

struct BoardTerminal;

// A key typed on the keyboard (character code) or a button (see below).
void KeypadCharacter(BoardTerminal& t, int code);
// CmdKey index 0..14: 0-9 digits, 10 ".", 11 "OK", 12 "+", 13 "-", 14 "CLR".
void KeypadButton(BoardTerminal& t, int index);
void InfoOk(BoardTerminal& t);

}  // namespace quorim
