#pragma once
// Backup and restore of the member data, one member per timer tick.
namespace quorim {

struct Terminal;

void BackupStep(Terminal& t);
void RestoreStep(Terminal& t);

}  // namespace quorim
