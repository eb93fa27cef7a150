#pragma once
// The save journal of a data folder (".quorim.journal"). A change of record
// files (a booking: its day and its member) commits all its bytes to the
// journal, whose one fdatasync is the commit, and then writes them in place
// without a sync: about the cost of one synced in-place write, and whole or
// absent after a kill or a power cut, in every file it touches. While the
// files hold every entry (the journal's in-place mark says so) a change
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
#include <vector>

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

// A positioned write of the record file `name` (RecordFileSizeLimit) of a
// folder, as a change makes it.
struct FileWrite {
  std::string name;
  long long offset = 0;
  std::string bytes;
};

enum class ChangeOutcome {
  Saved,           // committed and in place
  SavedInJournal,  // committed, but a write in place failed: the next checkpoint or start makes it
  NotSaved,        // nothing of it was committed and no file changed
};

// Commits the writes of `folder` (empty or ending in "/") as one change and
// writes them in place; later writes of the same bytes win. Before anything
// is committed every file must take its writes: opened, made when missing
// (removed again should the change fail) and room reserved on the disk, so
// a full disk refuses the change rather than leaving it committed and not
// in place. `error` says why for SavedInJournal and NotSaved. The read
// handles of the written names are dropped (files.Handles()), whatever the
// outcome.
ChangeOutcome CommitChange(const std::string& folder, const std::vector<FileWrite>& writes,
                           std::string& error, FileOps& files);

// Makes the folder's journal, preallocated, when it has none, so that the
// first change costs what every other does. False with the reason.
bool PrepareJournal(const std::string& folder, std::string& problem, FileOps& files);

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
