/*
 * Builds the names of backup and restore files from the settings and today's date, and shows a
 * run's progress on the board and in the log. An empty name means the date was unusable, and the
 * backup then fails before it opens anything.
 */
#include "admin/backup_files.h"

#include "admin/admin_terminal.h"
#include "core/calendar.h"
#include "core/event_log.h"
#include "core/software_clock.h"

namespace quorim {

std::string BackupFileName(const AdminTerminal& t) {
  const std::string& today = t.clock.ClockDate;  // MM-DD-YYYY
  if (today.size() < 10) return {};
  if (t.settings.ClientMode) {
    // Day, month and two-digit year are cut out of MM-DD-YYYY: 03-09-2024 gives bck090324.dat.
    return t.settings.DataDirectory + "bck" + today.substr(3, 2) + today.substr(0, 2) +
           today.substr(8, 2) + ".dat";
  }
  // Seven names in rotation: each backup replaces the one made on the same weekday before.
  int weekday = WeekdayOfDayFirst(SwapDayMonth(today));
  if (weekday < 1 || weekday > 7) return {};
  return t.settings.BackupDirectory + "back" + std::to_string(weekday) + ".dat";
}

std::string RestoreFileName(const AdminTerminal& t, int day) {
  return t.settings.BackupDirectory + "back" + std::to_string(day) + ".dat";
}

void ShowRecordCounter(AdminTerminal& t, int position) {
  t.board.face.LblRec.text = std::to_string(position);
  t.board.face.LblRec.visible = true;
  t.ui().Refresh(Surface::Board);
}

void HideRecordCounter(AdminTerminal& t) {
  t.board.face.LblRec.visible = false;
  t.ui().Refresh(Surface::Board);
}

void LogRunEvent(AdminTerminal& t, const std::string& message) {
  WriteLog(t, 1, 1, ClockDateDayFirst(t), ClockHourMinute(t), message, "");
}

}  // namespace quorim
