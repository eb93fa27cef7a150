// The backup of the member table, one member per Timer2 tick, while the
// terminal stays in service.
#include "admin/backup.h"

#include "admin/admin_terminal.h"
#include "admin/backup_files.h"
#include "core/member_record.h"

namespace quorim {

namespace {

void EndBackup(AdminTerminal& t) {
  t.admin.backupFile.Close();
  HideRecordCounter(t);
  t.ui().SetTimer(TimerId::Backup, false);
  t.admin.BackupState = 0;
}

// No stick, a write-protected or full one: the run's file is dropped and the
// previous backup of the weekday stays as it was.
void FailBackup(AdminTerminal& t) {
  EndBackup(t);
  LogRunEvent(t, "Backup FAILURE");
}

bool WriteMember(AdminTerminal& t, int n) {
  unsigned char bytes[kMemberRecordSize];
  PackMemberRecord(t.Members[n], bytes);
  return t.admin.backupFile.WriteRecord(n, bytes, kMemberRecordSize);
}

void StartBackup(AdminTerminal& t) {
  AdminState& a = t.admin;
  // An empty table in place of an unreadable file must not replace a good backup.
  if (!t.MemberFileProblem.empty()) {
    t.ReportProblem("Backup geweigerd: " + MemberFileMessage(t.MemberFileProblem));
    FailBackup(t);
    return;
  }
  a.BackupFile = BackupFileName(t);
  if (a.BackupFile.empty() || !a.backupFile.OpenForWriting(a.BackupFile, t.files())) {
    FailBackup(t);
    return;
  }
  a.BackupPosition = 1;
  a.BackupState = 1;
  ShowRecordCounter(t, 1);
  t.ui().SetTimer(TimerId::Backup, true);
}

void CopyNextMember(AdminTerminal& t) {
  AdminState& a = t.admin;
  if (a.BackupPosition < 1 || a.BackupPosition > kMaxMember || !a.backupFile.IsOpen()) {
    FailBackup(t);
    return;
  }
  // Nobody at the terminal: a copy never competes with a member's session.
  if (t.session.BoardClickMode == kClickNone) {
    const int n = a.BackupPosition;
    bool ready = true;
    if (t.settings.ClientMode) {
      t.link().RequestMember(t, static_cast<int16>(n));
      ready = !t.marks.MemberInUse[n];  // in use elsewhere: try again next tick
    }
    if (ready) {
      if (!WriteMember(t, n)) {
        FailBackup(t);
        return;
      }
      a.BackupPosition = static_cast<int16>(n + 1);
      ShowRecordCounter(t, a.BackupPosition);
    }
  }
  if (a.BackupPosition < kMaxMember) return;
  // Only a whole backup takes the place of the previous one of this weekday.
  if (!WriteMember(t, kMaxMember) || !a.backupFile.Commit()) {
    FailBackup(t);
    return;
  }
  EndBackup(t);
  if (!t.settings.ClientMode) LogRunEvent(t, "Backup OK");
}

}  // namespace

void BackupStep(AdminTerminal& t) {
  AdminState& a = t.admin;
  // A client-mode copy waits for the server inside the tick; the ticks that
  // arrive meanwhile must not copy (and skip) members of their own.
  if (a.BackupStepBusy) return;
  if (a.BackupState != 0 && a.BackupState != 1) a.BackupState = 0;
  a.BackupStepBusy = true;
  if (a.BackupState == 0) StartBackup(t);
  else CopyNextMember(t);
  a.BackupStepBusy = false;
}

}  // namespace quorim
