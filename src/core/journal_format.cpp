/*
 * Turns changes into page-sized pieces and back. EncodeJournalChange writes ranges through a
 * PieceWriter, which fills in late what is known late: the payload length at Close, then the piece
 * count, checksum and commit mark at Finish. ScanJournal goes the other way: it parses piece
 * headers, gathers the pieces that follow one another and checks their checksums before it hands
 * out a change. Pieces and marks carry the epoch and a slot number, so bytes left from an earlier
 * epoch or another place are not taken for current ones.
 */
#include "core/journal_format.h"

#include <algorithm>
#include <cstring>

#include "core/crc32.h"

namespace quorim {
namespace {

constexpr char kHeaderMagic[] = "QJOURNAL";
constexpr char kPieceMagic[] = "QJPC";
constexpr char kCommitMark[] = "QJOK";
constexpr char kMarkMagic[] = "QJIP";
constexpr std::uint32_t kVersion = 3;
// Its changes each wrote one file: a subset of what version 3 holds.
constexpr std::uint32_t kOneFileVersion = 2;
constexpr std::uint16_t kCreatesFile = 1;

void PutLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t GetLe(const char* at, int bytes) {
  std::uint64_t v = 0;
  // The cast to unsigned char keeps a byte of 0x80 or more from sign-extending over the bytes
  // already gathered.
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
  std::uint32_t payload = 0;
};

// The piece's header fields when its payload fits the slot; the checksum is
// left to CheckPiece.
bool ParsePiece(const char* slot, std::size_t size, std::uint64_t epoch, Piece& p) {
  if (size < kPieceHeaderSize || !IsPieceOf(slot, size, epoch)) return false;
  p.firstSlot = static_cast<std::uint32_t>(GetLe(slot + 12, 4));
  p.index = static_cast<std::uint16_t>(GetLe(slot + 16, 2));
  p.count = static_cast<std::uint16_t>(GetLe(slot + 18, 2));
  p.flags = static_cast<std::uint16_t>(GetLe(slot + 20, 2));
  const char* name = slot + 22;
  // A name that fills all 16 bytes has no NUL; the search then stops at the end of the field.
  p.name.assign(name, static_cast<std::size_t>(std::find(name, name + kJournalNameSize, '\0') - name));
  p.payload = static_cast<std::uint32_t>(GetLe(slot + 40, 4));
  // The payload length is bounded here because CheckPiece and TakeRanges index the slot by it, and
  // the last slot may be short.
  return p.count > 0 && p.index < p.count && p.payload <= kPiecePayloadMax &&
         kPieceHeaderSize + p.payload + kPieceTrailerSize <= size;
}

// Call only after ParsePiece has accepted the slot: the checksum and the mark are read at a place
// the payload length gives.
bool CheckPiece(const char* slot, const Piece& p) {
  const std::size_t end = kPieceHeaderSize + p.payload;
  return Crc32(slot, end) == GetLe(slot + end, 4) && std::memcmp(slot + end + 4, kCommitMark, 4) == 0;
}

// The piece's ranges appended to `ranges`; false when they do not fill its
// payload exactly.
bool TakeRanges(const char* slot, const Piece& p, std::vector<ByteRange>& ranges) {
  const char* at = slot + kPieceHeaderSize;
  const char* end = at + p.payload;
  while (at < end) {
    if (end - at < static_cast<std::ptrdiff_t>(kRangeHeaderSize)) return false;
    const auto offset = static_cast<long long>(GetLe(at, 4));
    const auto length = static_cast<std::size_t>(GetLe(at + 4, 4));
    at += kRangeHeaderSize;
    // Compared with the bytes left, not by adding to the pointer, which a damaged length could
    // carry far beyond the slot.
    if (static_cast<std::size_t>(end - at) < length) return false;
    ranges.push_back({offset, std::string(at, length)});
    at += length;
  }
  return true;
}

// Builds pieces at the end of a string that the caller shares: between Open and Close the caller
// appends the ranges to it directly. Room measures from the start of the open piece, so it means
// something only after Open. The order is Open, ranges, Close for each piece, then Finish once.
class PieceWriter {
 public:
  PieceWriter(std::string& out, std::uint64_t epoch, std::uint32_t firstSlot)
      : out_(out), epoch_(epoch), firstSlot_(firstSlot) {}
  // Room left in the open piece.
  std::size_t Room() const { return kPiecePayloadMax - (out_.size() - start_ - kPieceHeaderSize); }
  // A new piece of the entry's file.
  void Open(const JournalEntry& e) {
    std::string name = e.name.substr(0, kJournalNameSize);
    name.resize(kJournalNameSize, '\0');
    start_ = out_.size();
    out_.append(kPieceMagic, 4);
    PutLe(out_, epoch_, 8);
    PutLe(out_, firstSlot_, 4);
    // This piece is not in starts_ yet, so the size is its own index.
    PutLe(out_, starts_.size(), 2);
    PutLe(out_, 0, 2);  // the count, once known
    PutLe(out_, e.createsFile ? kCreatesFile : 0, 2);
    out_ += name;
    PutLe(out_, 0, 2);
    PutLe(out_, 0, 4);  // the payload length, at Close
    PutLe(out_, 0, 4);
    starts_.push_back(start_);
  }
  void Close() {
    const std::size_t payload = out_.size() - start_ - kPieceHeaderSize;
    // The length lies at offset 40, after 4 + 8 + 4 + 2 + 2 + 2 + 16 + 2 bytes of other fields.
    for (int i = 0; i < 4; ++i) out_[start_ + 40 + i] = static_cast<char>((payload >> (8 * i)) & 0xFF);
  }
  // Pads every piece but the last to its slot, sets the count and seals each.
  void Finish() {
    // Until now the pieces lie back to back without trailers or padding. Sealing makes them
    // longer, so it builds a second string and leaves the offsets in starts_ valid.
    std::string sealed;
    const std::size_t count = starts_.size();
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t from = starts_[k];
      const std::size_t to = k + 1 < count ? starts_[k + 1] : out_.size();
      std::string piece = out_.substr(from, to - from);
      // The count must be in place before the checksum, which covers it.
      piece[18] = static_cast<char>(count & 0xFF);
      piece[19] = static_cast<char>(count >> 8);
      PutCrc(piece, 0);
      piece.append(kCommitMark, 4);
      // A full piece takes 48 + 4040 + 8 = 4096 bytes, so this only pads and cuts nothing off.
      if (k + 1 < count) piece.resize(kJournalPage, '\0');
      sealed += piece;
    }
    out_ = std::move(sealed);
  }

 private:
  std::string& out_;
  std::uint64_t epoch_;
  std::uint32_t firstSlot_;
  std::size_t start_ = 0;
  std::vector<std::size_t> starts_;
};

// Whether the piece after `first` belongs to its change, `index` within it.
bool Follows(const Piece& first, const Piece& next, std::size_t index) {
  return next.firstSlot == first.firstSlot && next.index == index && next.count == first.count;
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
  if (bytes.size() < kJournalHeaderSize || bytes.compare(0, 8, kHeaderMagic) != 0) return false;
  const std::uint64_t version = GetLe(bytes.data() + 8, 4);
  if ((version != kVersion && version != kOneFileVersion) || GetLe(bytes.data() + 12, 4) != kJournalPage ||
      GetLe(bytes.data() + 24, 4) != Crc32(bytes.data(), 24)) {
    return false;
  }
  epoch = GetLe(bytes.data() + 16, 8);
  return true;
}

std::string EncodeJournalChange(std::uint64_t epoch, std::uint32_t firstSlot, const JournalChange& change) {
  std::string out;
  PieceWriter writer(out, epoch, firstSlot);
  bool open = false;
  for (const JournalEntry& e : change) {
    if (e.ranges.empty()) continue;
    // Each file starts a piece of its own: a piece names one file.
    if (open) writer.Close();
    writer.Open(e);
    open = true;
    for (const ByteRange& r : e.ranges) {
      std::size_t done = 0;
      do {
        // A range header with no room for a byte after it would be wasted.
        if (writer.Room() <= kRangeHeaderSize) {
          writer.Close();
          writer.Open(e);
        }
        // A range of 5000 bytes at offset 100 in a fresh piece: Room gives 4040, so 4032 bytes go
        // here, and the other 968 go to the next piece at offset 4132. The loop body runs once for
        // an empty range too, which is stored as a header of length 0.
        const std::size_t length = std::min(r.bytes.size() - done, writer.Room() - kRangeHeaderSize);
        PutLe(out, static_cast<std::uint64_t>(r.offset) + done, 4);
        PutLe(out, length, 4);
        out.append(r.bytes, done, length);
        done += length;
      } while (done < r.bytes.size());
    }
  }
  // No entry had ranges: the change encodes to an empty string and takes no slot.
  if (!open) return out;
  writer.Close();
  writer.Finish();
  return out;
}

std::size_t FirstCommitMarkAt(const std::string& encoded) {
  // The first piece's payload is followed by its 4-byte checksum and then the mark. The encoded
  // change must not be empty, since the length is read from its first piece.
  return kPieceHeaderSize + static_cast<std::size_t>(GetLe(encoded.data() + 40, 4)) + 4;
}

bool IsPieceOf(const char* slot, std::size_t size, std::uint64_t epoch) {
  return size >= 12 && std::memcmp(slot, kPieceMagic, 4) == 0 && GetLe(slot + 4, 8) == epoch;
}

std::string EncodeInPlaceMark(const MarkPlace& place) {
  std::string out(kMarkMagic, 4);
  PutLe(out, place.epoch, 8);
  PutLe(out, place.slot, 4);
  std::string boot = place.boot.substr(0, kBootIdSize);
  boot.resize(kBootIdSize, '\0');
  out += boot;
  PutCrc(out, 0);
  return out;
}

bool IsInPlaceMark(const char* at, std::size_t size, const MarkPlace& place) {
  // EncodeInPlaceMark pads a short boot id with NULs, so the length is tested first; a shorter one
  // would also make the comparison read past its end.
  return place.boot.size() == kBootIdSize && size >= kInPlaceMarkSize &&
         std::memcmp(at, kMarkMagic, 4) == 0 && GetLe(at + 4, 8) == place.epoch &&
         GetLe(at + 12, 4) == place.slot && std::memcmp(at + 16, place.boot.data(), kBootIdSize) == 0 &&
         GetLe(at + 32, 4) == Crc32(at, 32);
}

JournalScan ScanJournal(const std::string& slots, std::uint64_t epoch, const std::string& onlyName) {
  JournalScan scan;
  const std::size_t used = (slots.size() + kJournalPage - 1) / kJournalPage;
  auto slotAt = [&](std::size_t i) { return slots.data() + i * kJournalPage; };
  auto sizeAt = [&](std::size_t i) { return std::min(kJournalPage, slots.size() - i * kJournalPage); };
  std::size_t i = 0;
  while (i < used) {
    Piece first;
    // A first piece must name the very slot it stands in.
    if (!ParsePiece(slotAt(i), sizeAt(i), epoch, first) || first.index != 0 || first.firstSlot != i) {
      ++i;  // a piece whose change's start was lost: counted with that start
      continue;
    }
    std::vector<Piece> pieces{first};
    // One piece of the wanted file is enough: the change is then handed out whole, with the
    // entries of its other files.
    bool wanted = onlyName.empty() || first.name == onlyName;
    while (pieces.size() < first.count && i + pieces.size() < used) {
      Piece next;
      const std::size_t at = i + pieces.size();
      if (!ParsePiece(slotAt(at), sizeAt(at), epoch, next) || !Follows(first, next, pieces.size())) break;
      wanted = wanted || next.name == onlyName;
      pieces.push_back(next);
    }
    // Every piece of a change must be whole for any of it to count.
    JournalChange change;
    bool whole = pieces.size() == first.count;
    for (std::size_t k = 0; wanted && whole && k < pieces.size(); ++k) {
      const Piece& p = pieces[k];
      // Successive pieces of one file join into one entry, which takes its flag from the first of
      // them.
      if (change.empty() || change.back().name != p.name) {
        change.push_back(JournalEntry{p.name, {}, (p.flags & kCreatesFile) != 0});
      }
      whole = CheckPiece(slotAt(i + k), p) && TakeRanges(slotAt(i + k), p, change.back().ranges);
    }
    if (wanted && whole) {
      scan.changes.push_back(std::move(change));
    } else if (wanted) {
      ++scan.broken;
    }
    // Moves on by at least one slot. The slot that ended the gathering is looked at again, as it
    // may start the next change.
    i += pieces.size();
  }
  return scan;
}

}  // namespace quorim
