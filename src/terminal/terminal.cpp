#include "terminal/terminal.h"

#include "terminal/menu_actions.h"
#include "terminal/startup.h"

namespace quorim {

Terminal::Terminal(const Services& services) : BoardTerminal(services, services, services) {
  serving.SetChanges(this);
}

void Terminal::Shutdown() { ShutdownTerminal(*this); }

void Terminal::MenuActionClicked(int index) { ClickMenuAction(*this, index); }

}  // namespace quorim
