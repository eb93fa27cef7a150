#pragma once
// The byte layout of the save journal, without any file access. Integers are
// little-endian. The file is a header page and then slots of one page each;
// an entry takes one slot per kPieceBytesMax bytes it carries (a day: four,
// a member: one), so every piece starts on a page and none straddles two.
//
// Header, offset 0: "QJOURNAL", version 1 (u32), slot size 4096 (u32), epoch
// (u64), CRC-32 of the 24 bytes before it (u32).
// Piece, at the start of a slot: "QJPC", epoch (u64), first slot of its entry
// (u32), piece index and piece count (u16 each), flags (u16: 1 = the entry
// created its file), the file's name (16 bytes, NUL-padded), 0 (u16), the file
// offset of the piece's bytes (u32), their length (u32), the bytes, the CRC-32
// of everything before it in the piece (u32) and the commit mark "QJOK".
//
// Only pieces of the header's epoch count, and the journal ends at the first
// slot that holds none, so a new epoch empties it without shrinking the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorim {

inline constexpr std::size_t kJournalPage = 4096;
inline constexpr std::size_t kJournalHeaderSize = 28;
inline constexpr std::size_t kPieceHeaderSize = 48;
inline constexpr std::size_t kPieceTrailerSize = 8;
inline constexpr std::size_t kPieceBytesMax = kJournalPage - kPieceHeaderSize - kPieceTrailerSize;
inline constexpr std::size_t kJournalNameSize = 16;
// What IsPieceOf needs to see of a slot.
inline constexpr std::size_t kPieceStampSize = 12;

// A positioned write of one file of the folder.
struct JournalEntry {
  std::string name;
  long long offset = 0;
  std::string bytes;
  bool createsFile = false;
};

std::string EncodeJournalHeader(std::uint64_t epoch);
// False for a torn or foreign header.
bool DecodeJournalHeader(const std::string& bytes, std::uint64_t& epoch);

// Byte offset of a slot in the file.
inline long long SlotOffset(std::size_t slot) { return static_cast<long long>((slot + 1) * kJournalPage); }
std::size_t SlotsOf(std::size_t byteCount);
// The entry's pieces back to back from `firstSlot`; all but the last fill
// their slot. The name must fit kJournalNameSize, the offset 32 bits.
std::string EncodeJournalEntry(std::uint64_t epoch, std::uint32_t firstSlot, const JournalEntry& entry);
// Where in the encoded entry its first commit mark lies: zeroed, it voids the
// entry and leaves its slots in the journal.
std::size_t FirstCommitMarkAt(const JournalEntry& entry);
// Whether a slot (at least kPieceStampSize bytes of it) holds a piece of this epoch.
bool IsPieceOf(const char* slot, std::size_t size, std::uint64_t epoch);

struct JournalScan {
  std::vector<JournalEntry> entries;  // the whole entries, in journal order
  int broken = 0;                     // torn, voided or with a wrong checksum
};
// The entries in the used slots (slot 0 on, one page each, the last one may
// be short). With `onlyName`, the entries of that file only; the checksums of
// the others are not computed.
JournalScan ScanJournal(const std::string& slots, std::uint64_t epoch, const std::string& onlyName = {});

}  // namespace quorim
