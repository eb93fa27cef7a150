#include "terminal/startup.h"
#include "terminal/terminal.h"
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
