/*
 * Closes the sound, then the touch reader (local mode with touch) or else the link, and the
 * interface last.
 */
#include "core/startup.h"
#include "core/terminal.h"
#include "touch/touch_reader.h"

namespace quorim {

void ShutdownTerminal(Terminal& t) {
  t.sound().Command("Close");
  if (!t.settings.ClientMode && !t.settings.TouchDisabled) {
    CloseTouchReader(t);
  } else {
    t.link().CloseConnection(t);
  }
  t.ui().EndProgram();
}

}  // namespace quorim
