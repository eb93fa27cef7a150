/*
 * Gathers day and member writes in t.staged and hands them to CommitChange as one batch. The
 * SaveTransaction that finds no change open starts one under a new id; those created while it is
 * open share that id. Commit ends in Drop or Committed, which both record the id and the outcome
 * before clearing, so a later Commit under the same id can still answer. An opener destroyed while
 * its id is still open drops the change.
 */
#include "core/save_transaction.h"

#include <algorithm>
#include <cstring>

#include "core/core_terminal.h"
#include "core/member_record.h"

namespace quorim {
namespace {

void Clear(StagedChange& s) {
  s.open = 0;
  s.refused = false;
  s.writes.clear();
  s.days.clear();
  s.members.clear();
}

// Nothing of the change stays in the copies of what the files hold: the
// kept days it staged are read from the files again.
void Drop(CoreTerminal& t, bool saved) {
  StagedChange& s = t.staged;
  for (const auto& [date, day] : s.days) t.keptDays.Written(date);
  // Taken before Clear, which sets open to 0.
  s.lastId = s.open;
  s.lastSaved = saved;
  Clear(s);
}

// The copies follow what the files now hold, and whatever follows the days
// is told.
void Committed(CoreTerminal& t) {
  StagedChange& s = t.staged;
  const bool local = !t.settings.ClientMode;
  for (const auto& [date, day] : s.days) {
    t.keptDays.Written(date);
    if (local) t.keptDays.Keep(date, day, true);
  }
  for (const FileWrite& w : s.writes) {
    // Only whole records of the member file are copied. Offset 0 is member 1, and an offset of two
    // record sizes is member 3.
    if (w.name != kMemberFileName || w.bytes.size() != kMemberRecordSize) continue;
    const auto n = static_cast<int>(w.offset / kMemberRecordSize) + 1;
    t.memberFile.Remember(n, reinterpret_cast<const unsigned char*>(w.bytes.data()));
  }
  // Moved out because Clear empties s.days and a listener's own save may fill it again.
  const std::vector<std::pair<std::string, DayBoard>> days = std::move(s.days);
  s.lastId = s.open;
  s.lastSaved = true;
  Clear(s);
  // Listeners may save themselves: the change is closed first.
  if (local) {
    for (const auto& [date, day] : days) t.dayChanges.Raise(date);
  }
}

}  // namespace

SaveTransaction::SaveTransaction(CoreTerminal& t) : t_(t), opened_(t.staged.open == 0) {
  if (opened_) t.staged.open = t.staged.nextId++;
  id_ = t.staged.open;
}

SaveTransaction::~SaveTransaction() {
  if (opened_ && t_.staged.open == id_) Drop(t_, false);
}

bool SaveTransaction::Commit() {
  StagedChange& s = t_.staged;
  // Another part has already closed this change, so its recorded outcome is the answer.
  if (s.open != id_) return s.lastId == id_ ? s.lastSaved : true;
  if (s.refused) {
    Drop(t_, false);
    return false;
  }
  // With nothing staged the change closes as saved, without calling CommitChange.
  if (s.writes.empty()) {
    Drop(t_, true);
    return true;
  }
  // Counts dates, not writes: one day staged twice adds 1.
  t_.DayFileWrites += s.days.size();
  std::string error;
  const ChangeOutcome outcome = CommitChange(t_.settings.DataDirectory, s.writes, error, t_.files());
  if (outcome == ChangeOutcome::NotSaved) {
    Drop(t_, false);
    t_.ReportWriteFailure(error);
    return false;
  }
  // A change held in the journal counts as saved, so the copies follow it too.
  if (outcome == ChangeOutcome::SavedInJournal) t_.ReportDeferredWrite(error);
  Committed(t_);
  return true;
}

bool ChangeOpen(const CoreTerminal& t) { return t.staged.open != 0; }

bool DayStaged(const CoreTerminal& t, const std::string& monthFirst) {
  const auto& days = t.staged.days;
  return std::any_of(days.begin(), days.end(), [&](const auto& d) { return d.first == monthFirst; });
}

bool MemberStaged(const CoreTerminal& t, int n) {
  const auto& members = t.staged.members;
  return std::find(members.begin(), members.end(), n) != members.end();
}

void StageDay(CoreTerminal& t, const std::string& monthFirst, FileWrite write) {
  StagedChange& s = t.staged;
  auto it = std::find_if(s.days.begin(), s.days.end(), [&](const auto& d) { return d.first == monthFirst; });
  // A date staged again keeps its one entry and takes the newer board, while both writes stay in
  // order.
  if (it == s.days.end()) it = s.days.insert(s.days.end(), {monthFirst, DayBoard{}});
  it->second = t.Day;
  s.writes.push_back(std::move(write));
  // What the change's own later reads see; dropped again should it not commit.
  t.keptDays.Written(monthFirst);
  if (!t.settings.ClientMode) t.keptDays.Keep(monthFirst, t.Day, true);
}

void StageMember(CoreTerminal& t, int n, FileWrite write) {
  StagedChange& s = t.staged;
  if (!MemberStaged(t, n)) s.members.push_back(n);
  s.writes.push_back(std::move(write));
}

void RefuseChange(CoreTerminal& t) {
  if (ChangeOpen(t)) t.staged.refused = true;
}

}  // namespace quorim
