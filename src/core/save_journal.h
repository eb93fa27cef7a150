#pragma once
// The save journal of a data folder (".quorim.journal"). A save of a record
// file commits its bytes to the journal, whose one fdatasync is the commit,
// and then writes them in place without a sync: about the cost of one synced
// in-place write, and whole or absent after a kill or a power cut. The start,
// the orderly exit and a full journal write every committed entry in place
// again, sync the files and empty the journal (ReplayJournal). Readers lay the
// committed entries over what they read (OverlayJournal), so no reader shows a
// file older than the journal. One process writes a folder (the folder lock).
#include <cstddef>
#include <string>

#include "core/file_ops.h"

namespace quorim {

inline constexpr const char* kJournalFileName = ".quorim.journal";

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

// Lays the committed entries for `name` over `bytes`, read at `offset` for at
// most `size` bytes; a shorter file grows as the in-place writes make it
// grow, gaps reading as zeros. Nothing is written. False when the journal is
// there but cannot be read.
bool OverlayJournal(const std::string& folder, const std::string& name, long long offset, std::size_t size,
                    std::string& bytes, std::string& error, FileOps& files);

}  // namespace quorim
