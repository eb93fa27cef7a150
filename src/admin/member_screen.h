#pragma once
// The member management screen.
namespace quorim {

struct Terminal;

void VulVeld(Terminal& t, int n);

}  // namespace quorim
