#pragma once
// The terminal as core sees it: the settings, the software clock, the member
// table, the day board, the dialogs' state and the outside services core
// reaches. Each layer above derives from the one below and adds its own
// state; only the composition root on top holds them all.
#include <cstdint>
#include <memory>
#include <string>

#include "core/computer_clock.h"
#include "core/day_board.h"
#include "core/day_changes.h"
#include "core/dialogs.h"
#include "core/file_ops.h"
#include "core/kept_days.h"
#include "core/member_file_copy.h"
#include "core/member_marks.h"
#include "core/member_record.h"
#include "core/remote_store.h"
#include "core/save_transaction.h"
#include "core/settings.h"
#include "core/software_clock.h"
#include "core/sound_player.h"
#include "core/ui_host.h"

namespace quorim {

// Unset services fall back to safe defaults (no screens, no sound).
struct CoreServices {
  ComputerClock* computerClock = nullptr;
  UiHost* ui = nullptr;
  SoundPlayer* sound = nullptr;
  FileOps* files = nullptr;  // the data files and the backup folder
};

struct CoreTerminal {
  explicit CoreTerminal(const CoreServices& services);
  virtual ~CoreTerminal();
  CoreTerminal(const CoreTerminal&) = delete;
  CoreTerminal& operator=(const CoreTerminal&) = delete;

  Settings settings;
  ClockState clock;
  MemberTable Members;
  MemberFileCopy memberFile;  // the member file's records, as last read or written
  MemberMarks marks;
  DayBoard Day;
  KeptDays keptDays;      // what the week files hold, as last read or written
  DayChanges dayChanges;  // raised once per day of every change committed (local mode)
  StagedChange staged;    // the saves of the change open now (SaveTransaction)
  DialogState dialogs;

  ComputerClock& computerClock() const { return *computerClock_; }
  UiHost& ui() const { return *ui_; }
  SoundPlayer& sound() const { return *sound_; }
  RemoteStore& remote() const { return *remote_; }
  FileOps& files() { return files_; }

  // A file that could not be read or written: standard error and the screens.
  void ReportProblem(const std::string& text);
  // A data file that could not be written: reported, logged when the log can
  // be written, and kept for the action that must undo its change and say so.
  void ReportWriteFailure(const std::string& text);
  // A change that is committed but not yet in place: standard error and the
  // log only, as the change is done (the next checkpoint or start writes it).
  void ReportDeferredWrite(const std::string& text);

  // Counts the commits of days: what was built from a week file stays good
  // while it has not moved.
  std::uint64_t DayFileWrites = 0;
  // Why the last write of a data file failed.
  std::string LastWriteError;
  // Why the member file could not be read at start; while it is set the
  // terminal writes no member and makes no backup (the table is not the club's).
  std::string MemberFileProblem;

 protected:
  // The layer that talks to the server puts itself in place of the default.
  void SetRemoteStore(RemoteStore& remote) { remote_ = &remote; }

 private:
  ComputerClock* computerClock_;
  UiHost* ui_;
  SoundPlayer* sound_;
  TerminalFiles files_;
  RemoteStore* remote_;
  std::unique_ptr<ComputerClock> ownClock_;
  std::unique_ptr<UiHost> ownUi_;
  std::unique_ptr<SoundPlayer> ownSound_;
  RemoteStore ownRemote_;
};

}  // namespace quorim
