#pragma once
// Save journals made and read byte by byte in tests: a journal as a crash or
// a hand could leave it, and what one holds.
#include <cstdint>
#include <string>
#include <vector>

#include "core/journal_format.h"

namespace quorim::testing {

// An entry of one range.
inline JournalEntry OneRange(const std::string& name, long long offset, const std::string& bytes,
                             bool createsFile = false) {
  return JournalEntry{name, {{offset, bytes}}, createsFile};
}

// The header page of `epoch`, then each change from the next free slot on.
inline std::string JournalChangesBytes(std::uint64_t epoch, const std::vector<JournalChange>& changes) {
  std::string bytes = EncodeJournalHeader(epoch);
  bytes.resize(kJournalPage, '\0');
  for (const JournalChange& c : changes) {
    const std::size_t slot = bytes.size() / kJournalPage - 1;
    bytes += EncodeJournalChange(epoch, static_cast<std::uint32_t>(slot), c);
    bytes.resize((bytes.size() + kJournalPage - 1) / kJournalPage * kJournalPage, '\0');
  }
  return bytes;
}

// Each entry a change of its own.
inline std::string JournalBytes(std::uint64_t epoch, const std::vector<JournalEntry>& entries) {
  std::vector<JournalChange> changes;
  for (const JournalEntry& e : entries) changes.push_back({e});
  return JournalChangesBytes(epoch, changes);
}

// The slots that hold pieces of the header's epoch, from slot 0 on.
inline std::string UsedSlots(const std::string& journal, std::uint64_t* epochOut = nullptr) {
  std::uint64_t epoch = 0;
  if (!DecodeJournalHeader(journal.substr(0, kJournalHeaderSize), epoch)) return {};
  if (epochOut) *epochOut = epoch;
  std::size_t at = kJournalPage;
  while (at < journal.size() && IsPieceOf(journal.data() + at, journal.size() - at, epoch))
    at += kJournalPage;
  return journal.substr(kJournalPage, at - kJournalPage);
}

// The whole changes a journal holds: what a replay writes.
inline std::vector<JournalChange> CommittedChanges(const std::string& journal) {
  std::uint64_t epoch = 0;
  const std::string slots = UsedSlots(journal, &epoch);
  return ScanJournal(slots, epoch).changes;
}

// Their entries one after another.
inline std::vector<JournalEntry> CommittedEntries(const std::string& journal) {
  std::vector<JournalEntry> entries;
  for (const JournalChange& c : CommittedChanges(journal)) entries.insert(entries.end(), c.begin(), c.end());
  return entries;
}

}  // namespace quorim::testing
