#pragma once
// The save journal of a data folder (".quorim.journal"). A save of a record
// file commits its bytes to the journal, whose one fdatasync is the commit,
// and then writes them in place without a sync: about the cost of one synced
// in-place write, and whole or absent after a kill or a power cut. While the
// files hold every entry (the journal's in-place mark says so) a save
// commits only the bytes it changes. The start replays the journal, writing
// every whole entry in place again; the orderly exit and a full journal sync
// the files; both then empty it (ReplayJournal, CheckpointJournal). Readers
// lay the committed entries over what they read unless the mark says the
// files hold them (ReadThroughJournal), so no reader shows a file older than
// the journal. One process writes a folder (the folder lock).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/file_ops.h"

namespace quorim {

inline constexpr const char* kJournalFileName = ".quorim.journal";
// The journal is checkpointed once its entries pass this size (a booking
// takes two 4 KiB slots of it, one for the changed bytes of the day and one
// for the member): kept small, as commits that stay on a short stretch of
// the disk are cheaper ...
inline constexpr std::size_t kJournalCheckpointBytes = 256 * 1024;
// ... and made this big at once, room for that and the largest entry after
// it (a whole member file), so that a commit overwrites blocks the file
// already has and its fdatasync writes data only: a file that grows makes
// every sync write its size as well.
inline constexpr std::size_t kJournalFileBytes = kJournalCheckpointBytes + 144 * 1024;

// Writes the bytes at `offset` of the record file `name` (RecordFileSizeLimit)
// of `folder` (empty or ending in "/"). False with the reason when the entry
// could not be committed (nothing changed) or when the in-place write failed
// after the commit (the entry stays, the next start writes it).
bool WriteThroughJournal(const std::string& folder, const std::string& name, long long offset,
                         const std::string& bytes, std::string& error, FileOps& files);

// Writes the whole entries in place again, syncs the files and empties the
// journal; a missing journal is an empty one. Entries naming anything but a
// record file of the folder, or reaching past its size, are refused and named
// in `problem`. False, the reason in `problem`, when a write or a sync failed:
// the journal then stays as it was, for the next try.
bool ReplayJournal(const std::string& folder, std::string& problem, FileOps& files);
// The same at the orderly exit of the process that saved: where the journal's
// mark says the files hold every entry, they are synced without rewriting.
bool CheckpointJournal(const std::string& folder, std::string& problem, FileOps& files);

// Whether this terminal's own replay and saves left the folder's files
// holding every entry of its journal (files.Cursor()); a read then need not
// look at the journal. False for calls without a cursor.
bool FilesHoldJournal(FileOps& files, std::string_view folder);

// Reads `size` bytes at `offset` of the record file `name` of `folder` as the
// journal has them: `readFile` reads the file itself into `bytes`, and when
// the file may lack entries of the journal they are laid over it; a shorter
// file grows as the in-place writes make it grow, gaps reading as zeros.
// Nothing is written. False when `readFile` fails or the journal is there
// but cannot be read.
bool ReadThroughJournal(const std::string& folder, const std::string& name, long long offset,
                        std::size_t size, std::string& bytes, std::string& error, FileOps& files,
                        const std::function<bool()>& readFile);

}  // namespace quorim
