// quorim-data import-members: a member list from a spreadsheet into the
// member file, all rows or none, while no terminal or server owns the folder.

#include <iostream>
#include <memory>

#include "app/quorim_data_tools.h"
#include "core/configuration.h"
#include "core/cp1252.h"
#include "core/file_replace.h"
#include "core/member_record.h"
#include "core/save_journal.h"
#include "core/settings.h"
#include "platform/data_folder_lock.h"
#include "tools/member_columns.h"
#include "tools/member_import.h"

namespace quorim {
namespace {

// A folder whose configuration cannot be read counts as no client folder.
bool IsClientFolder(const std::string& folder) {
  Settings s;
  s.DataDirectory = folder;
  return ReadConfiguration(s) && s.ClientMode;
}

void PrintProblems(const std::vector<CsvProblem>& problems, const char* kind) {
  for (const CsvProblem& p : problems) std::cerr << "line " << p.line << ": " << kind << p.text << '\n';
}

// Prints from the plan, so a dry run and a real import go through the same listing; unchanged rows
// appear only in the totals.
void PrintRows(const MemberImport& plan) {
  for (const ImportedRow& r : plan.rows) {
    if (r.outcome == ImportOutcome::Unchanged) continue;
    std::cout << "line " << r.line << ": member " << r.number;
    if (r.outcome == ImportOutcome::New) {
      // The table holds Windows-1252 text, which is converted to UTF-8 for the output.
      std::cout << " new: " << Cp1252ToUtf8(MemberColumnText((*plan.members)[r.number], MemberColumn::Name));
    } else {
      std::cout << " changed:";
      for (std::size_t i = 0; i < r.changed.size(); ++i) std::cout << (i ? ", " : " ") << r.changed[i];
    }
    std::cout << '\n';
  }
  std::cout << plan.Count(ImportOutcome::New) << " new, " << plan.Count(ImportOutcome::Changed)
            << " changed, " << plan.Count(ImportOutcome::Unchanged) << " unchanged\n";
}

}  // namespace

// Goes from the checks to the lock, the journal, the member file and the plan, and writes members
// only at the very end, so an earlier return imports nothing. The lock comes before the reading,
// so no program that respects it can change the file between plan and write.
int RunImportMembers(const std::string& folder, const std::vector<std::string>& args) {
  std::string csvPath;
  bool dryRun = false;
  for (const std::string& a : args) {
    if (a == "--dry-run") {
      dryRun = true;
    } else if (!a.empty() && a[0] != '-' && csvPath.empty()) {
      // The first word without a leading dash is the file; a second one or another option ends in
      // the usage text.
      csvPath = a;
    } else {
      return CommandFailed(kDataBadArguments, "usage: import-members FILE.csv [--dry-run]");
    }
  }
  if (csvPath.empty()) return CommandFailed(kDataBadArguments, "import-members needs a FILE.csv");
  if (const int status = CheckDataFolder(folder)) return status;
  if (IsClientFolder(folder)) {
    return CommandFailed(kDataBadArguments,
                         folder +
                             " is a client terminal's folder (CLIENT=TRUE): its members are kept "
                             "by the club server; nothing imported");
  }
  // Held until the end: no terminal or server starts on the folder meanwhile.
  DataFolderLock lock;
  std::string error;
  switch (lock.Take(folder, error)) {
    case FolderLockOutcome::Taken:
      break;
    case FolderLockOutcome::InUse:
      // A dry run goes on without the lock because it writes nothing, but the running program may
      // change the members after they are listed.
      if (!dryRun) {
        return CommandFailed(kDataUnreadable,
                             "the data folder " + folder +
                                 " is in use by a terminal or quorim-server (.quorim.lock): stop it "
                                 "first; nothing imported");
      }
      std::cerr << "quorim-data: note: a terminal or quorim-server uses " << folder
                << " now; the import itself must wait until it has stopped\n";
      break;
    case FolderLockOutcome::NoFolder:
    case FolderLockOutcome::Failed:
      if (!dryRun) return CommandFailed(kDataUnreadable, error + "; nothing imported");
      break;
  }
  std::string csv;
  unsigned mode = 0;
  bool existed = false;
  // existed picks the message: the reader's error for a file that is there, a fixed text for one
  // that is not.
  if (!ReadWholeFile(csvPath, csv, mode, existed, error, PosixFiles()) || !existed) {
    return CommandFailed(kDataUnreadable, existed ? error : "cannot read " + csvPath + ": no such file");
  }
  // As every program that owns the folder does at its start: the saves a
  // terminal left in the journal are put in place first.
  if (!dryRun) {
    // Replaying changes the folder, so a dry run skips it and plans against the member file as it
    // lies there, without saves still in the journal.
    std::string problem;
    if (!ReplayJournal(folder, problem, PosixFiles())) {
      return CommandFailed(kDataUnreadable,
                           "the save journal cannot be replayed: " + problem + "; nothing imported");
    }
    // A successful replay can still leave a text in problem; it is shown and the import goes on.
    if (!problem.empty()) std::cerr << "quorim-data: journal: " << problem << '\n';
  }
  auto members = std::make_unique<MemberTable>();
  const std::string memberFile = folder + kMemberFileName;
  if (!ReadMemberFile(memberFile, *members, error)) return CommandFailed(kDataUnreadable, error);

  // plan.members is the planned table beside the one that was read; WriteChangedMembers is given
  // both.
  const MemberImport plan = PlanMemberImport(*members, ReadCsv(csv));
  PrintProblems(plan.warnings, "warning: ");
  // One error stops the whole import; warnings alone do not.
  if (!plan.errors.empty()) {
    PrintProblems(plan.errors, "");
    return CommandFailed(kDataBadArguments, std::to_string(plan.errors.size()) +
                                                (plan.errors.size() == 1 ? " error" : " errors") + " in " +
                                                csvPath + ": nothing imported");
  }
  PrintRows(plan);
  if (dryRun) {
    std::cout << "dry run: nothing written\n";
    return kDataOk;
  }
  if (!WriteChangedMembers(memberFile, *members, *plan.members, error)) {
    return CommandFailed(kDataUnreadable, error);
  }
  // When all rows are unchanged, no line claims that something was written.
  if (plan.Count(ImportOutcome::New) + plan.Count(ImportOutcome::Changed) > 0) {
    std::cout << "written to " << memberFile << '\n';
  }
  return kDataOk;
}

}  // namespace quorim
