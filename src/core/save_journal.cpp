#include "core/save_journal.h"

#include <fcntl.h>
#include <cerrno>
#include <vector>

#include "core/boot_id.h"
#include "core/byte_ranges.h"
#include "core/file_replace.h"
#include "core/journal_io.h"

namespace quorim {
namespace {

static_assert(kJournalFileBytes % kJournalPage == 0 && kJournalFileBytes > kJournalCheckpointBytes);

// A new journal: zeros over the whole preallocated size, the header of epoch
// 1 and the in-place mark at slot 0 (there is nothing to write yet), synced
// with its name in the folder before any entry relies on it.
bool Preallocate(FileOps& files, int fd, const std::string& path) {
  long long size = 0;
  unsigned mode = 0;
  bool isFolder = false;
  if (files.Status(fd, size, mode, isFolder) != 0) return false;
  std::string page(kJournalFileBytes, '\0');
  if (size > static_cast<long long>(page.size())) page.resize(static_cast<std::size_t>(size), '\0');
  const std::string header = EncodeJournalHeader(1);
  page.replace(0, header.size(), header);
  const std::string mark = EncodeInPlaceMark({1, 0, BootId()});
  page.replace(static_cast<std::size_t>(SlotOffset(0)), mark.size(), mark);
  return WriteAll(files, fd, page, 0) && files.SyncData(fd) == 0 && SyncFolderOf(path, files);
}

struct OpenJournal {
  int fd = -1;
  std::uint64_t epoch = 0;
  JournalEnd end;
};

// The cursor's epoch and end, when the in-place mark of that epoch still
// lies there: then it is the end, and the epoch the header's. A mark is only
// written at the end, the next entry covers it, and a replay voids it before
// it writes a new header.
bool EndFromCursor(FileOps& files, const std::string& folder, OpenJournal& j) {
  const JournalCursor* cursor = files.Cursor();
  if (!cursor || !cursor->known || cursor->folder != folder) return false;
  if (!IsInPlaceMarkAt(files, j.fd, cursor->epoch, cursor->end)) return false;
  j.epoch = cursor->epoch;
  j.end = {cursor->end, true};
  return true;
}

bool OpenForSaving(FileOps& files, const std::string& folder, OpenJournal& j) {
  const std::string path = folder + kJournalFileName;
  j.fd = files.Open(path, O_RDWR | O_CREAT, 0644);
  if (j.fd < 0) return false;
  if (EndFromCursor(files, folder, j)) return true;
  bool ok = true;
  switch (ReadEpoch(files, j.fd, j.epoch)) {
    case HeaderState::Failed:
      ok = false;
      break;
    // No header yet, or a torn one: a header is only ever written before the
    // first entry and after the files were synced, so nothing is lost.
    case HeaderState::Absent:
      j.epoch = 1;
      ok = Preallocate(files, j.fd, path);
      break;
    case HeaderState::Valid:
      break;
  }
  ok = ok && FindEnd(files, j.fd, j.epoch, j.end);
  if (!ok) {
    const int err = errno;
    files.Close(j.fd);
    errno = err;
  }
  return ok;
}

// Writes the entry after the used slots and syncs it: the save's commit. A
// failed commit voids the entry, so that it never comes back at a start.
bool Commit(FileOps& files, const OpenJournal& j, const JournalEntry& entry, std::size_t& used) {
  const std::string encoded = EncodeJournalEntry(j.epoch, static_cast<std::uint32_t>(j.end.slot), entry);
  const long long at = SlotOffset(j.end.slot);
  const bool ok = WriteAll(files, j.fd, encoded, at) && files.SyncData(j.fd) == 0;
  const int err = errno;
  if (!ok) {
    const char voided[4] = {};
    const auto mark = at + static_cast<long long>(FirstCommitMarkAt(encoded));
    if (WriteAll(files, j.fd, voided, sizeof voided, mark)) files.SyncData(j.fd);
  }
  used = j.end.slot + SlotsOf(encoded);
  errno = err;
  return ok;
}

// What the file holds at the write's place now, when the journal says the
// files hold every entry; nothing read means all of it is new.
bool ReadBase(FileOps& files, int fd, long long offset, std::size_t size, std::string& base) {
  if (fd < 0) {
    base.clear();
    return true;
  }
  return ReadUpTo(files, fd, base, size, offset);
}

}  // namespace

bool WriteThroughJournal(const std::string& folder, const std::string& name, long long offset,
                         const std::string& bytes, std::string& error, FileOps& files) {
  const std::string target = folder + name;
  if (!Admissible(name, offset, bytes.size())) {
    error = Problem("schrijven", target, EINVAL);
    return false;
  }
  // The file must take the write before anything is committed; a missing one
  // is made after the commit, so a failed save leaves no empty file behind.
  int fd = files.Open(target, O_RDWR, 0);
  if (fd < 0 && errno != ENOENT) {
    error = Problem("schrijven", target, errno);
    return false;
  }
  auto fail = [&](int err, const std::string& why) {
    if (fd >= 0) files.Close(fd);
    error = Problem("schrijven", target, err) + why;
    return false;
  };
  OpenJournal j;
  const bool opened = OpenForSaving(files, folder, j);
  MoveCursor(files, folder, 0, 0, false);  // known again once this save is whole
  if (!opened) return fail(errno, std::string(" (") + kJournalFileName + ")");
  // Only while the files hold every entry may a save commit just what it
  // changes: a replay then rebuilds the rest from the entries before it. A
  // write that fits one slot takes one whole, changed or not.
  JournalEntry entry{name, {}, fd < 0};
  std::string base;
  const bool diff = j.end.inPlace && bytes.size() > kPiecePayloadMax - kRangeHeaderSize;
  if (diff && !ReadBase(files, fd, offset, bytes.size(), base)) {
    const int err = errno;
    files.Close(j.fd);
    return fail(err, "");
  }
  entry.ranges = diff ? ChangedRanges(offset, base, bytes) : std::vector<ByteRange>{{offset, bytes}};
  if (entry.ranges.empty()) {
    MoveCursor(files, folder, j.epoch, j.end.slot, true);
    files.Close(j.fd);
    if (fd >= 0) files.Close(fd);
    return true;  // the file holds these bytes already
  }
  std::size_t used = 0;
  if (!Commit(files, j, entry, used)) {
    const int err = errno;
    files.Close(j.fd);
    return fail(err, std::string(" (") + kJournalFileName + ")");
  }
  if (fd < 0) fd = files.Open(target, O_WRONLY | O_CREAT, 0644);
  bool ok = fd >= 0;
  for (std::size_t k = 0; ok && k < entry.ranges.size(); ++k) {
    ok = WriteAll(files, fd, entry.ranges[k].bytes, entry.ranges[k].offset);
  }
  int err = errno;
  if (fd >= 0 && files.Close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  fd = -1;
  // The mark moves on only from where it was, after the bytes are in place.
  if (ok && j.end.inPlace && !WriteInPlaceMark(files, j.fd, j.epoch, used)) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    files.Close(j.fd);
    return fail(err, std::string(" (bewaard in ") + kJournalFileName + ", de volgende start schrijft het)");
  }
  files.Close(j.fd);
  MoveCursor(files, folder, j.epoch, used, j.end.inPlace);
  if (used >= kCheckpointSlots) {
    // A failed checkpoint keeps the journal; the next save tries again.
    std::string ignored;
    Replay(folder, ignored, files, ReplayMode::WhenFull);
  }
  return true;
}

}  // namespace quorim
