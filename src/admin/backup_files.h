#pragma once
// Where backups go and where a restore reads from, and what a run shows.
#include <string>

namespace quorim {

struct AdminTerminal;

// Local mode: BackupDirectory + "back" + weekday digit (1 Sunday) + ".dat";
// client mode: DataDirectory + "bck" + ddmmyy + ".dat". Both from today.
std::string BackupFileName(const AdminTerminal& t);
// BackupDirectory + "back" + day + ".dat", day 1..7.
std::string RestoreFileName(const AdminTerminal& t, int day);

// The board's record counter LblRec.
void ShowRecordCounter(AdminTerminal& t, int position);
void HideRecordCounter(AdminTerminal& t);
// Level 1, number 1, today day-first, hh:mm, no extra text.
void LogRunEvent(AdminTerminal& t, const std::string& message);

}  // namespace quorim
