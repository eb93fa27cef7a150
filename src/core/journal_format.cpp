#include "core/journal_format.h"

#include <algorithm>
#include <cstring>

#include "core/crc32.h"

namespace quorim {
namespace {

constexpr char kHeaderMagic[] = "QJOURNAL";
constexpr char kPieceMagic[] = "QJPC";
constexpr char kCommitMark[] = "QJOK";
constexpr std::uint32_t kVersion = 1;
constexpr std::uint16_t kCreatesFile = 1;

void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t GetLe(const char* at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(at[i]);
  return v;
}

void PutCrc(std::string& out, std::size_t from) {
  PutLe(out, Crc32(out.data() + from, out.size() - from), 4);
}

struct Piece {
  std::uint32_t firstSlot = 0;
  std::uint16_t index = 0;
  std::uint16_t count = 0;
  std::uint16_t flags = 0;
  std::string name;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  const char* bytes = nullptr;
};

// The piece's header fields when they hang together and its bytes fit the
// slot; the checksum is left to CheckPiece.
bool ParsePiece(const char* slot, std::size_t size, std::uint64_t epoch, Piece& p) {
  if (size < kPieceHeaderSize || !IsPieceOf(slot, size, epoch)) return false;
  p.firstSlot = static_cast<std::uint32_t>(GetLe(slot + 12, 4));
  p.index = static_cast<std::uint16_t>(GetLe(slot + 16, 2));
  p.count = static_cast<std::uint16_t>(GetLe(slot + 18, 2));
  p.flags = static_cast<std::uint16_t>(GetLe(slot + 20, 2));
  const char* name = slot + 22;
  p.name.assign(name, static_cast<std::size_t>(std::find(name, name + kJournalNameSize, '\0') - name));
  p.offset = static_cast<std::uint32_t>(GetLe(slot + 40, 4));
  p.length = static_cast<std::uint32_t>(GetLe(slot + 44, 4));
  p.bytes = slot + kPieceHeaderSize;
  return p.count > 0 && p.index < p.count && p.length <= kPieceBytesMax &&
         kPieceHeaderSize + p.length + kPieceTrailerSize <= size;
}

bool CheckPiece(const char* slot, const Piece& p) {
  const std::size_t end = kPieceHeaderSize + p.length;
  return Crc32(slot, end) == GetLe(slot + end, 4) && std::memcmp(slot + end + 4, kCommitMark, 4) == 0;
}

// A later piece of the entry that starts at `first`, in the place it must have.
bool Follows(const Piece& first, std::uint16_t index, const Piece& p) {
  return p.firstSlot == first.firstSlot && p.index == index && p.count == first.count &&
         p.name == first.name &&
         p.offset == first.offset + static_cast<std::uint32_t>(index * kPieceBytesMax);
}

}  // namespace

std::string EncodeJournalHeader(std::uint64_t epoch) {
  std::string out(kHeaderMagic, 8);
  PutLe(out, kVersion, 4);
  PutLe(out, kJournalPage, 4);
  PutLe(out, epoch, 8);
  PutCrc(out, 0);
  return out;
}

bool DecodeJournalHeader(const std::string& bytes, std::uint64_t& epoch) {
  if (bytes.size() < kJournalHeaderSize || bytes.compare(0, 8, kHeaderMagic) != 0 ||
      GetLe(bytes.data() + 8, 4) != kVersion || GetLe(bytes.data() + 12, 4) != kJournalPage ||
      GetLe(bytes.data() + 24, 4) != Crc32(bytes.data(), 24)) {
    return false;
  }
  epoch = GetLe(bytes.data() + 16, 8);
  return true;
}

std::size_t SlotsOf(std::size_t byteCount) {
  return byteCount == 0 ? 1 : (byteCount + kPieceBytesMax - 1) / kPieceBytesMax;
}

std::string EncodeJournalEntry(std::uint64_t epoch, std::uint32_t firstSlot, const JournalEntry& entry) {
  const std::size_t count = SlotsOf(entry.bytes.size());
  std::string out;
  out.reserve(count * kJournalPage);
  std::string name = entry.name.substr(0, kJournalNameSize);
  name.resize(kJournalNameSize, '\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t from = i * kPieceBytesMax;
    const std::size_t length = std::min(kPieceBytesMax, entry.bytes.size() - from);
    const std::size_t start = out.size();
    out.append(kPieceMagic, 4);
    PutLe(out, epoch, 8);
    PutLe(out, firstSlot, 4);
    PutLe(out, i, 2);
    PutLe(out, count, 2);
    PutLe(out, entry.createsFile ? kCreatesFile : 0, 2);
    out += name;
    PutLe(out, 0, 2);
    PutLe(out, static_cast<std::uint64_t>(entry.offset) + from, 4);
    PutLe(out, length, 4);
    out.append(entry.bytes, from, length);
    PutCrc(out, start);
    out.append(kCommitMark, 4);
  }
  return out;
}

std::size_t FirstCommitMarkAt(const JournalEntry& entry) {
  return kPieceHeaderSize + std::min(kPieceBytesMax, entry.bytes.size()) + 4;
}

bool IsPieceOf(const char* slot, std::size_t size, std::uint64_t epoch) {
  return size >= kPieceStampSize && std::memcmp(slot, kPieceMagic, 4) == 0 && GetLe(slot + 4, 8) == epoch;
}

JournalScan ScanJournal(const std::string& slots, std::uint64_t epoch, const std::string& onlyName) {
  JournalScan scan;
  const std::size_t used = (slots.size() + kJournalPage - 1) / kJournalPage;
  auto slotAt = [&](std::size_t i) { return slots.data() + i * kJournalPage; };
  auto sizeAt = [&](std::size_t i) { return std::min(kJournalPage, slots.size() - i * kJournalPage); };
  std::size_t i = 0;
  while (i < used) {
    Piece first;
    if (!ParsePiece(slotAt(i), sizeAt(i), epoch, first) || first.index != 0 || first.firstSlot != i) {
      // A piece whose entry's start was lost: counted with that start.
      ++i;
      continue;
    }
    const bool wanted = onlyName.empty() || first.name == onlyName;
    std::vector<Piece> pieces{first};
    while (pieces.size() < first.count && i + pieces.size() < used) {
      Piece next;
      const std::size_t at = i + pieces.size();
      if (!ParsePiece(slotAt(at), sizeAt(at), epoch, next) ||
          !Follows(first, static_cast<std::uint16_t>(pieces.size()), next)) {
        break;
      }
      pieces.push_back(next);
    }
    bool whole = pieces.size() == first.count;
    for (std::size_t k = 0; whole && k + 1 < pieces.size(); ++k) whole = pieces[k].length == kPieceBytesMax;
    if (wanted && whole) {
      for (std::size_t k = 0; whole && k < pieces.size(); ++k) whole = CheckPiece(slotAt(i + k), pieces[k]);
    }
    if (wanted && whole) {
      JournalEntry e;
      e.name = first.name;
      e.offset = first.offset;
      e.createsFile = (first.flags & kCreatesFile) != 0;
      for (const Piece& p : pieces) e.bytes.append(p.bytes, p.length);
      scan.entries.push_back(std::move(e));
    } else if (wanted) {
      ++scan.broken;
    }
    i += pieces.size();
  }
  return scan;
}

}  // namespace quorim
