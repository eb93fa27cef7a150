#pragma once
// One change of the data files, whole or not at all. While a SaveTransaction
// is open on a terminal, SaveDay and SaveMember stage their bytes instead of
// writing them, and Commit makes everything staged durable with one sync of
// the journal (CommitChange). A save outside a change is a change of its own.
//
// A transaction opened while another is open takes part in it, so a routine
// that saves a day and a member (SaveDayAndMember) is one change by itself
// and also the last part of a larger one (a booking whose play record was
// saved on the way): whichever Commit comes first commits all of it. No
// dialog may wait while a change holds saves.
//
// Committed, the change is done: the kept days, the member file's copy and
// the "day changed" notice follow it (once per day). Not committed, nothing
// of it remains in a file or in those copies; the member table and the day
// board are the caller's to put back.
#include <string>
#include <utility>
#include <vector>

#include "core/day_board.h"
#include "core/save_journal.h"

namespace quorim {

struct CoreTerminal;

// What the change open on a terminal holds (CoreTerminal::staged).
struct StagedChange {
  int open = 0;  // the id of the open change; 0 when none is open
  int nextId = 1;
  int lastId = 0;  // the change committed or dropped last, and whether it was saved
  bool lastSaved = true;
  bool refused = false;  // a save of the open change failed: it cannot commit
  std::vector<FileWrite> writes;
  std::vector<std::pair<std::string, DayBoard>> days;  // month-first date, the day as staged
  std::vector<int> members;
};

class SaveTransaction {
 public:
  explicit SaveTransaction(CoreTerminal& t);
  // The change opened here and not committed is dropped.
  ~SaveTransaction();
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  // Commits the change open on the terminal, all it holds; false (reported,
  // nothing of it written) when a save of it failed or the commit did. Once
  // committed by another part, that outcome.
  bool Commit();

 private:
  CoreTerminal& t_;
  int id_;
  bool opened_;
};

// For SaveDay and SaveMember.
bool ChangeOpen(const CoreTerminal& t);
// Runs `stage` as part of the open change, which commits it (true), or as a
// change of its own, committed at once.
template <typename Stage>
bool StageInChange(CoreTerminal& t, Stage stage) {
  if (ChangeOpen(t)) {
    stage();
    return true;
  }
  SaveTransaction change(t);
  stage();
  return change.Commit();
}
bool DayStaged(const CoreTerminal& t, const std::string& monthFirst);
bool MemberStaged(const CoreTerminal& t, int n);
// The day as t.Day holds it: the terminal's reads see it from now on.
void StageDay(CoreTerminal& t, const std::string& monthFirst, FileWrite write);
void StageMember(CoreTerminal& t, int n, FileWrite write);
// A save failed (and was reported): the open change, if any, cannot commit.
void RefuseChange(CoreTerminal& t);

}  // namespace quorim
