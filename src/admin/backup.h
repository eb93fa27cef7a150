#pragma once
// Backup and restore of the member data, one member per timer tick.
namespace quorim {

struct AdminTerminal;

void BackupStep(AdminTerminal& t);
void RestoreStep(AdminTerminal& t);

}  // namespace quorim
