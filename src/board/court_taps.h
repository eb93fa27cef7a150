#pragma once
// A tap on one of the 24 court buttons.
namespace quorim {

struct BoardTerminal;

void ClickCourt(BoardTerminal& t, int index);

}  // namespace quorim
