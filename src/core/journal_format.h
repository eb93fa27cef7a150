#pragma once
// The byte layout of the save journal, without any file access. Integers are
// little-endian. The file is a header page and then slots of one page each,
// so no piece straddles two pages. A change (a booking: its day and its
// member) is committed whole or not at all: its pieces fill slots one after
// another, each piece holding bytes of one file and naming it, so a booking
// takes a slot for the changed bytes of the day and one for the member.
//
// Header, offset 0: "QJOURNAL", version 3 (u32), slot size 4096 (u32), epoch
// (u64), CRC-32 of the 24 bytes before it (u32). Version 2 journals, whose
// changes each held one file, read the same way.
//
// Piece, at the start of a slot: "QJPC", epoch (u64), first slot of its change
// (u32), piece index and piece count within the change (u16 each), flags (u16:
// 1 = the change created the piece's file), the file's name (16 bytes,
// NUL-padded), 0 (u16), the length P of the ranges that follow (u32), 0 (u32);
// then ranges, each a file offset (u32), a length (u32) and that many bytes;
// then the CRC-32 of the piece's 48 + P bytes before it (u32) and the commit
// mark "QJOK". A change counts only when every one of its pieces is whole.
//
// Mark, at the start of the first free slot: "QJIP", epoch (u64), the slot's
// number (u32), the boot id (16 bytes, boot_id.h), CRC-32 of the 32 bytes
// before it: the files hold every entry before this slot, in place, as long
// as the computer has not been restarted. Only a save that found the mark
// and wrote its bytes in place moves it on, so a failed write stops it until
// a checkpoint.
//
// Only pieces of the header's epoch count, and the journal ends at the first
// slot that holds none, so a new epoch empties it without shrinking the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_ranges.h"

namespace quorim {

inline constexpr std::size_t kJournalPage = 4096;
inline constexpr std::size_t kJournalHeaderSize = 28;
inline constexpr std::size_t kPieceHeaderSize = 48;
inline constexpr std::size_t kPieceTrailerSize = 8;
inline constexpr std::size_t kPiecePayloadMax = kJournalPage - kPieceHeaderSize - kPieceTrailerSize;
inline constexpr std::size_t kRangeHeaderSize = 8;
inline constexpr std::size_t kJournalNameSize = 16;
inline constexpr std::size_t kBootIdSize = 16;
inline constexpr std::size_t kInPlaceMarkSize = 36;
// What IsPieceOf needs of a slot; enough for the mark as well.
inline constexpr std::size_t kSlotStampSize = kInPlaceMarkSize;

// The positioned writes of one file of the folder within a change.
struct JournalEntry {
  std::string name;
  std::vector<ByteRange> ranges;
  bool createsFile = false;
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};
// What commits whole or not at all: the entries of one or more files.
using JournalChange = std::vector<JournalEntry>;

std::string EncodeJournalHeader(std::uint64_t epoch);
// False for a torn or foreign header.
bool DecodeJournalHeader(const std::string& bytes, std::uint64_t& epoch);

// Byte offset of a slot in the file.
inline long long SlotOffset(std::size_t slot) { return static_cast<long long>((slot + 1) * kJournalPage); }
// The change's pieces back to back from `firstSlot`, each starting a slot:
// the last one ends where its bytes end. Names must fit kJournalNameSize,
// offsets and lengths 32 bits; an entry without ranges takes no piece.
std::string EncodeJournalChange(std::uint64_t epoch, std::uint32_t firstSlot, const JournalChange& change);
// A change of one file.
inline std::string EncodeJournalEntry(std::uint64_t epoch, std::uint32_t firstSlot,
                                      const JournalEntry& entry) {
  return EncodeJournalChange(epoch, firstSlot, JournalChange{entry});
}
// Slots an encoded change takes.
inline std::size_t SlotsOf(const std::string& encoded) {
  return (encoded.size() + kJournalPage - 1) / kJournalPage;
}
// Where in an encoded change its first commit mark lies: zeroed, it voids the
// whole change and leaves its slots in the journal.
std::size_t FirstCommitMarkAt(const std::string& encoded);
// Whether a slot (its first kSlotStampSize bytes, fewer at the file's end)
// holds a piece of this epoch.
bool IsPieceOf(const char* slot, std::size_t size, std::uint64_t epoch);

// Where the mark is believed: of this epoch, slot and boot (kBootIdSize bytes;
// an empty boot id is never believed).
struct MarkPlace {
  std::uint64_t epoch = 0;
  std::uint32_t slot = 0;
  const std::string& boot;
};
std::string EncodeInPlaceMark(const MarkPlace& place);
bool IsInPlaceMark(const char* at, std::size_t size, const MarkPlace& place);

struct JournalScan {
  std::vector<JournalChange> changes;  // the whole changes, in journal order
  int broken = 0;                      // torn, voided or with a wrong checksum
};
// The changes in the used slots (slot 0 on, one page each, the last one may
// be short). With `onlyName`, the changes that write that file only; the
// checksums of the others are not computed.
JournalScan ScanJournal(const std::string& slots, std::uint64_t epoch, const std::string& onlyName = {});

}  // namespace quorim
