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

// The header page of `epoch`, then each entry from the next free slot on.
inline std::string JournalBytes(std::uint64_t epoch, const std::vector<JournalEntry>& entries) {
  std::string bytes = EncodeJournalHeader(epoch);
  bytes.resize(kJournalPage, '\0');
  for (const JournalEntry& e : entries) {
    const std::size_t slot = bytes.size() / kJournalPage - 1;
    bytes += EncodeJournalEntry(epoch, static_cast<std::uint32_t>(slot), e);
    bytes.resize((bytes.size() + kJournalPage - 1) / kJournalPage * kJournalPage, '\0');
  }
  return bytes;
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

// The whole entries a journal holds: what a replay writes.
inline std::vector<JournalEntry> CommittedEntries(const std::string& journal) {
  std::uint64_t epoch = 0;
  const std::string slots = UsedSlots(journal, &epoch);
  return ScanJournal(slots, epoch).entries;
}

}  // namespace quorim::testing
