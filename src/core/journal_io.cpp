/*
 * Moves journal bytes between memory and an open file through FileOps; ReadUpTo and WriteAll are
 * the loops the rest builds on. FindEnd bisects for the end of the used slots and looks for the
 * in-place mark there, while ReadUsedSlots walks from slot 0 and collects the bytes in the form
 * ScanJournal takes. Admissible holds ranges against the size limit of their file. The last three
 * functions set or consult a cursor that FileOps may or may not provide.
 */
#include "core/journal_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/boot_id.h"
#include "core/data_files.h"

namespace quorim {
namespace {

constexpr std::size_t kReadChunk = 16 * kJournalPage;

}  // namespace

std::string Problem(const char* what, const std::string& path, int err) {
  return std::string("Kan ") + path + " niet " + what + ": " + std::strerror(err);
}

bool WriteAll(FileOps& files, int fd, const char* data, std::size_t size, long long offset) {
  return WriteInPieces(size, [&](std::size_t done) {
    return files.WriteAt(fd, data + done, size - done, offset + static_cast<long long>(done));
  });
}

bool WriteAll(FileOps& files, int fd, const std::string& bytes, long long offset) {
  return WriteAll(files, fd, bytes.data(), bytes.size(), offset);
}

// Reaching the end of the file is no error: `out` is cut to what was read, so callers must look at
// its size.
bool ReadUpTo(FileOps& files, int fd, std::string& out, std::size_t size, long long offset) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    long long n = files.ReadAt(fd, out.data() + done, size - done, offset + static_cast<long long>(done));
    if (n < 0) {
      // An interrupted read moved nothing, so the same read is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return true;
}

HeaderState ReadEpoch(FileOps& files, int fd, std::uint64_t& epoch) {
  std::string header;
  if (!ReadUpTo(files, fd, header, kJournalHeaderSize, 0)) return HeaderState::Failed;
  return DecodeJournalHeader(header, epoch) ? HeaderState::Valid : HeaderState::Absent;
}

// Saves fill the slots in order, so the used ones are a prefix and a few
// probes find its end.
bool FindEnd(FileOps& files, int fd, std::uint64_t epoch, JournalEnd& end) {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) return false;
  const auto page = static_cast<long long>(kJournalPage);
  std::size_t lo = 0;
  // The header page is not a slot: 8192 bytes give 8191 / 4096 = 1 slot, 8193 bytes give 2, the
  // last one holding a single byte.
  std::size_t hi = size > page ? static_cast<std::size_t>((size - 1) / page) : 0;
  std::string stamp, atEnd;
  bool probedEnd = false;
  while (lo < hi) {
    // Slots before lo are taken to hold pieces of the epoch; hi is the number of slots or a slot
    // seen without one.
    const std::size_t mid = lo + (hi - lo) / 2;
    if (!ReadUpTo(files, fd, stamp, kSlotStampSize, SlotOffset(mid))) return false;
    if (IsPieceOf(stamp.data(), stamp.size(), epoch)) {
      lo = mid + 1;
    } else {
      hi = mid;
      atEnd = stamp;
      probedEnd = true;  // the last such probe is the end
    }
  }
  end.slot = lo;
  // Without such a probe, lo is the slot just past the file's last one and still unread. A short
  // read there is fine, since IsInPlaceMark refuses too few bytes.
  if (!probedEnd && !ReadUpTo(files, fd, atEnd, kSlotStampSize, SlotOffset(lo))) return false;
  end.inPlace = IsInPlaceMark(atEnd.data(), atEnd.size(), {epoch, static_cast<std::uint32_t>(lo), BootId()});
  return true;
}

bool IsInPlaceMarkAt(FileOps& files, int fd, std::uint64_t epoch, std::size_t slot) {
  std::string at;
  return ReadUpTo(files, fd, at, kSlotStampSize, SlotOffset(slot)) &&
         IsInPlaceMark(at.data(), at.size(), {epoch, static_cast<std::uint32_t>(slot), BootId()});
}

bool WriteInPlaceMark(FileOps& files, int fd, std::uint64_t epoch, std::size_t slot) {
  return WriteAll(files, fd, EncodeInPlaceMark({epoch, static_cast<std::uint32_t>(slot), BootId()}),
                  SlotOffset(slot));
}

// A chunk at a time.
bool ReadUsedSlots(FileOps& files, int fd, std::uint64_t epoch, std::string& slots) {
  slots.clear();
  std::string chunk;
  for (std::size_t slot = 0;; slot += kReadChunk / kJournalPage) {
    if (!ReadUpTo(files, fd, chunk, kReadChunk, SlotOffset(slot))) return false;
    for (std::size_t at = 0; at < chunk.size(); at += kJournalPage) {
      if (!IsPieceOf(chunk.data() + at, std::min(kJournalPage, chunk.size() - at), epoch)) {
        // Only the slots before this one are used; the rest of the chunk is dropped.
        slots.append(chunk, 0, at);
        return true;
      }
    }
    slots += chunk;
    // A short chunk means the file ended here, with its slots all in use.
    if (chunk.size() < kReadChunk) return true;
  }
}

bool Admissible(const std::string& name, long long offset, std::size_t size) {
  const long long limit = RecordFileSizeLimit(name);
  // A limit of 0 or less admits nothing; a range may end exactly at the limit.
  return limit > 0 && offset >= 0 && offset + static_cast<long long>(size) <= limit;
}

bool Admissible(const JournalEntry& e) {
  // An entry without ranges passes whatever its name.
  return std::all_of(e.ranges.begin(), e.ranges.end(),
                     [&](const ByteRange& r) { return Admissible(e.name, r.offset, r.bytes.size()); });
}

bool Admissible(const JournalChange& change) {
  return std::all_of(change.begin(), change.end(), [](const JournalEntry& e) { return Admissible(e); });
}

void MoveCursor(FileOps& files, const std::string& folder, std::uint64_t epoch, std::size_t end, bool known) {
  if (JournalCursor* cursor = files.Cursor()) *cursor = {folder, epoch, end, known, known};
}

void MarkFilesCurrent(FileOps& files, const std::string& folder) {
  if (JournalCursor* cursor = files.Cursor()) *cursor = {folder, 0, 0, false, true};
}

bool FilesHoldJournal(FileOps& files, std::string_view folder) {
  const JournalCursor* cursor = files.Cursor();
  // False without a cursor, so a caller then cannot count on the files.
  return cursor && cursor->filesCurrent && cursor->folder == folder;
}

}  // namespace quorim
