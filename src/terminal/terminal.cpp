/*
 * Forwards shutdown, menu clicks and ticks to the code that handles them.
 */
#include "terminal/terminal.h"

#include "terminal/menu_actions.h"
#include "terminal/startup.h"

namespace quorim {

Terminal::Terminal(const Services& services)
    : BoardTerminal(services, services, services, services), lightsMaker(services.lights) {
  // The serving side reaches the Serve methods through this pointer.
  serving.SetChanges(this);
}

void Terminal::Shutdown() { ShutdownTerminal(*this); }

void Terminal::MenuActionClicked(int index) { ClickMenuAction(*this, index); }

void Terminal::TickFollowers() {
  if (lights) lights->Tick();
}

}  // namespace quorim
