#pragma once
// The action menu's buttons: they reach every subsystem, so their dispatch
// sits above them all.

namespace quorim {

struct Terminal;

void ClickMenuAction(Terminal& t, int index);

}  // namespace quorim
