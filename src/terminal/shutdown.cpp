#include "core/save_journal.h"
#include "terminal/startup.h"
#include "terminal/terminal.h"
#include "touch/touch_reader.h"

namespace quorim {

void ShutdownTerminal(Terminal& t) {
  // The files take over what the journal holds, so the next start has
  // nothing to replay.
  std::string problem;
  CheckpointJournal(t.settings.DataDirectory, problem, t.files());
  if (!problem.empty()) t.ReportProblem(problem);
  t.sound().Command("Close");
  if (!t.settings.ClientMode && !t.settings.TouchDisabled) {
    CloseTouchReader(t);
  } else {
    t.link().CloseConnection(t);
  }
  t.ui().EndProgram();
}

}  // namespace quorim
