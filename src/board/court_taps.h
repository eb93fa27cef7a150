#pragma once
// A tap on one of the 24 court buttons.
namespace quorim {

struct Terminal;

void ClickCourt(Terminal& t, int index);

}  // namespace quorim
